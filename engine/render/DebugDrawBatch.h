#pragma once
// World-space lines and triangles for debug views (navigation meshes, colliders),
// not for game visuals. The debug passes (RenderService::AddDebugPass) fill it
// once per frame; every camera that draws into the frame's framebuffer (not a
// render texture) draws it after its own scene:
// - depth-tested against that scene, so solid geometry in front hides it, but it
//   never writes depth;
// - every point is pulled towards the eye by 2 cm plus 0.5 % of its distance, so
//   lines and fills lying on a surface stay in front of it (a pull along the view
//   ray moves nothing on screen);
// - alpha blended, no culling (triangles show from both sides), fills first, then
//   lines on top.
// Lines are `widthPx` screen pixels wide whatever the distance: Tessellate turns
// them into quads (GL ES 3.0 has no wide lines).

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <vector>

namespace fp {

struct DebugVertex {
  Vector3 position{0};
  Color32 color;
};

struct DebugLine {
  Vector3 a{0}, b{0};
  Color32 color;
  float widthPx = 2;
};

// One view a batch is drawn in: what Tessellate needs of a camera pass.
struct DebugView {
  Matrix4x4 viewProjection{1};
  Vector3 eye{0};             // camera position
  Vector3 forward{0, 0, 1};   // camera +Z
  bool orthographic = false;
  float widthPx = 1, heightPx = 1;  // the camera's viewport
};

// A vertex ready for the GPU: clip-space position and colour.
struct DebugClipVertex {
  Vector4 clip{0};
  Color32 color;
};

class DebugDrawBatch {
public:
  static constexpr float kPullMetres = 0.02f;
  static constexpr float kPullPerMetre = 0.005f;

  void Clear();
  void AddLine(const Vector3& a, const Vector3& b, Color32 color, float widthPx = 2);
  // A closed polyline through `points`.
  void AddLoop(const std::vector<Vector3>& points, Color32 color, float widthPx = 2);
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Color32 color);

  const std::vector<DebugLine>& lines() const { return lines_; }
  const std::vector<DebugVertex>& triangles() const { return triangles_; }  // three per triangle
  bool empty() const { return lines_.empty() && triangles_.empty(); }

  // The batch as clip-space triangles for `view` (replacing `out`'s contents):
  // the fills, then each line as a quad with square caps. Lines are clipped to the
  // near plane first; a line wholly behind it is left out.
  void Tessellate(const DebugView& view, std::vector<DebugClipVertex>& out) const;

private:
  std::vector<DebugLine> lines_;
  std::vector<DebugVertex> triangles_;
};

}  // namespace fp
