#pragma once
// A graphic's triangles before they reach the screen: positions in the graphic's
// local units (its RectTransform's rect), listed as vertex triples.

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <vector>

namespace fp {

struct UIVertex {
  Vector2 position{0};
  Vector2 uv{0};
  Color32 color{255, 255, 255, 255};
};

struct UIMesh {
  std::vector<UIVertex> vertices;  // triangles, three vertices each
  void Clear() { vertices.clear(); }
  // Two triangles over the box (x0, y0)-(x1, y1) with uvs (u0, v0)-(u1, v1).
  void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color32 c) {
    UIVertex a{{p0.x, p0.y}, {uv0.x, uv0.y}, c}, b{{p0.x, p1.y}, {uv0.x, uv1.y}, c};
    UIVertex d{{p1.x, p1.y}, {uv1.x, uv1.y}, c}, e{{p1.x, p0.y}, {uv1.x, uv0.y}, c};
    vertices.insert(vertices.end(), {a, b, d, a, d, e});
  }
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) { vertices.insert(vertices.end(), {a, b, c}); }
};

}  // namespace fp
