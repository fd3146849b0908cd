/*
 * Collects overlay triangles in one vertex list, cut into draws that share texture, material and
 * clip. Quads and loose triangles both pass through AddTriangles, which asks DrawFor for the draw
 * to extend. The clip on top of the stack applies to whatever is added while it is there.
 */
#include "engine/render/OverlayBatch.h"

#include <algorithm>

namespace fp {

void OverlayBatch::Clear() {
  vertices_.clear();
  draws_.clear();
  clips_.clear();
}

OverlayDraw& OverlayBatch::DrawFor(const Texture* texture, const Material* material) {
  bool clipped = !clips_.empty();
  Rect clip = clipped ? clips_.back() : Rect();
  if (!draws_.empty()) {
    OverlayDraw& last = draws_.back();
    // Only the latest draw can be extended: joining an older one would change the drawing order
    // and break its contiguous vertex range.
    if (last.texture == texture && last.material == material && last.clipped == clipped &&
        (!clipped || last.clipRect == clip))
      return last;
  }
  OverlayDraw& d = draws_.emplace_back();
  d.texture = texture;
  d.material = material;
  d.clipped = clipped;
  d.clipRect = clip;
  d.firstVertex = static_cast<uint32_t>(vertices_.size());
  return d;
}

void OverlayBatch::AddQuad(const Rect& r, Color32 color, const Texture* texture, const Vector4& uv,
                           const Material* material) {
  // `uv` holds an origin in x, y and a size in z, w.
  const OverlayVertex bl{{r.x, r.y}, {uv.x, uv.y}, color};
  const OverlayVertex tl{{r.x, r.yMax()}, {uv.x, uv.y + uv.w}, color};
  const OverlayVertex tr{{r.xMax(), r.yMax()}, {uv.x + uv.z, uv.y + uv.w}, color};
  const OverlayVertex br{{r.xMax(), r.y}, {uv.x + uv.z, uv.y}, color};
  const OverlayVertex quad[6] = {bl, tl, tr, bl, tr, br};
  AddTriangles(quad, 6, texture, material);
}

void OverlayBatch::AddTriangles(const OverlayVertex* v, size_t count, const Texture* texture,
                                const Material* material) {
  // Leftover vertices are dropped: 7 become 6.
  count -= count % 3;
  if (count == 0) return;
  // Must come before the insert, since a new draw takes the current vertex count as its
  // firstVertex.
  OverlayDraw& d = DrawFor(texture, material);
  vertices_.insert(vertices_.end(), v, v + count);
  d.vertexCount += static_cast<uint32_t>(count);
}

void OverlayBatch::PushClip(const Rect& rect) {
  Rect r = rect;
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
    // Nested clips only shrink: (80, 50, 40, 20) inside (0, 0, 100, 100) becomes (80, 50, 20, 20).
    // Rectangles that do not meet get a zero size, yet are still pushed so that each PopClip
    // matches its PushClip.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void OverlayBatch::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace fp
