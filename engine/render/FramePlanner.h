#pragma once
// The scene walk: for each enabled camera (by depth), the visible renderers of
// its layers, culled by their bounds, sorted and batched:
//   opaque (queue <= 2500): by queue; batches of equal state, each batch placed
//     by its nearest draw, draws front to back inside it;
//   transparent: by sorting layer, sorting order (sorting groups first as a
//     unit), queue, then back to front.
// Draws handed in by DrawSources (particles) join the same walk.

#include "engine/render/DrawSources.h"
#include "engine/render/FramePlan.h"

#include <vector>

namespace fp {

class RenderWorld;

class FramePlanner {
public:
  // Sort attributes of one candidate draw (kept beside it while a pass is built).
  struct SortInfo {
    int queue = 0;
    int outerLayer = 0, outerOrder = 0;  // the sorting group's, else the renderer's
    float outerDistance = 0;
    uint32_t groupId = 0;                // 0: no sorting group
    int innerLayer = 0, innerOrder = 0;  // the renderer's inside its group
  };

  void Build(RenderWorld& world, int width, int height, FramePlan& out);

  uint64_t frame() const { return frame_; }

private:
  void BuildPass(RenderWorld& world, Camera& camera, CameraPass& pass);
  std::vector<uint32_t> order_;
  std::vector<DrawItem> scratch_;
  std::vector<SortInfo> sort_;  // beside scratch_
  std::vector<uint32_t> runs_;  // opaque batch boundaries while reordering
  std::vector<SourceDraw> sourced_;  // DrawSources' draws for the pass being built
  uint64_t frame_ = 0;
};

}  // namespace fp
