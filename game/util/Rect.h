#pragma once
// An axis-aligned rectangle in screen-rectangle coordinates: x grows to the right
// and y grows downwards, so yMin is the top edge and yMax the bottom edge.

#include "engine/core/Math.h"

namespace fp::game {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMin() const { return x; }
  float xMax() const { return x + width; }
  float yMin() const { return y; }
  float yMax() const { return y + height; }
  fp::Vector2 position() const { return {x, y}; }
  fp::Vector2 size() const { return {width, height}; }
  fp::Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fp::game
