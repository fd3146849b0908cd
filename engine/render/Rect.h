#pragma once
// A 2D rectangle: position of its lower-left corner and its size. Used in pixels
// (origin at the bottom left of the screen or target) and in normalised viewport
// units (0..1).

#include "engine/core/Math.h"

namespace fp {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Rect() = default;
  Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // Lower edges inclusive, upper edges exclusive, so adjacent rects share no point.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fp
