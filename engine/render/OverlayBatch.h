#pragma once
// Screen-space triangles drawn after every camera, in the order they were added
// (the UI's canvases fill it through RenderService::AddOverlayPass). Positions are
// pixels with the origin at the bottom left; no depth test; alpha blending.
// Consecutive triangles with the same texture, material and clip rect draw as one.

#include "engine/render/Image.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace fp {

class Material;
class Texture;

struct OverlayVertex {
  Vector2 position{0};  // pixels
  Vector2 uv{0};
  Color32 color{255, 255, 255, 255};
};

struct OverlayDraw {
  const Texture* texture = nullptr;    // null: white
  const Material* material = nullptr;  // null: the "UI" shader's default material
  bool clipped = false;
  Rect clipRect;                       // pixels, when clipped
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

class OverlayBatch {
public:
  void Clear();
  // A rectangle in pixels showing `uvRect` (u0, v0, uSize, vSize) of the texture.
  void AddQuad(const Rect& pixels, Color32 color, const Texture* texture = nullptr,
               const Vector4& uvRect = {0, 0, 1, 1}, const Material* material = nullptr);
  // Triangles as vertex triples (the count must be a multiple of three).
  void AddTriangles(const OverlayVertex* vertices, size_t count, const Texture* texture = nullptr,
                    const Material* material = nullptr);
  // Later triangles are clipped to `rect` (intersected with the clip in force) until PopClip.
  void PushClip(const Rect& rect);
  void PopClip();

  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<OverlayDraw>& draws() const { return draws_; }
  bool empty() const { return vertices_.empty(); }

private:
  OverlayDraw& DrawFor(const Texture* texture, const Material* material);
  std::vector<OverlayVertex> vertices_;
  std::vector<OverlayDraw> draws_;
  std::vector<Rect> clips_;
};

}  // namespace fp
