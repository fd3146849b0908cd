#pragma once
// One frame as the renderer decided to draw it: a pass per camera, in camera
// depth order, each with its draws in order and grouped into batches of draws
// that share all state (one instanced draw each), then the overlay. Built by the
// FramePlanner, executed by a RenderBackend. Pointers inside are valid only for
// the frame that built them.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDrawBatch.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace fp {

class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  const Texture* mainTexture = nullptr;            // null: the material's "_MainTex"
  const MaterialPropertyBlock* overrides = nullptr;  // the renderer's, when it has any
  Matrix4x4 model{1};
  Vector4 color{1};
  Vector4 uvRect{0, 0, 1, 1};
  float distance = 0;    // sort distance from the camera
  int stencilRef = 0;    // resolved reference for the material's stencil test
  uint32_t rendererId = 0;  // instance id of the renderer (tests and tools)
  uint32_t state = 0;    // batch state: equal states may share one instanced draw
  bool mirrored = false; // negative determinant: the front faces' winding flips
};

struct DrawBatch {
  uint32_t first = 0;  // into CameraPass::items
  uint32_t count = 0;
  bool transparent = false;
};

struct CameraPass {
  uint32_t cameraId = 0;
  Matrix4x4 view{1};
  Matrix4x4 projection{1};
  Matrix4x4 viewProjection{1};
  Vector3 position{0};
  Vector3 forward{0, 0, 1};
  bool orthographic = false;
  Rect viewport;  // pixels on the target
  const RenderTexture* target = nullptr;  // null: the frame's framebuffer
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background;
  Vector3 lightDirection{0, -1, 0};  // the way light travels
  Color lightColor{0, 0, 0, 1};      // colour times intensity; black without a light
  std::vector<DrawItem> items;       // in draw order: opaque, then transparent
  std::vector<DrawBatch> batches;
  uint32_t opaqueCount = 0;
};

struct FramePlan {
  int width = 0;   // the frame's target in pixels
  int height = 0;
  uint64_t frame = 0;
  std::vector<CameraPass> passes;
  size_t passCount = 0;  // passes[0, passCount) are this frame's (the rest are kept for reuse)
  OverlayBatch overlay;
  DebugDrawBatch debug;  // world-space debug lines and fills, drawn by every camera into the framebuffer
};

struct FrameStats {
  int passes = 0;
  int batches = 0;
  int drawCalls = 0;
  int instances = 0;
  int64_t triangles = 0;
};

}  // namespace fp
