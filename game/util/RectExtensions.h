#pragma once
// Edge midpoints and size of a screen rectangle (y grows downwards, see Rect.h).

#include "game/util/Rect.h"

#include <algorithm>

namespace fp::game {

struct RectExtensions {
  static fp::Vector2 GetTopCenter(const Rect& r) { return {r.center().x, r.yMin()}; }
  static fp::Vector2 GetBottomCenter(const Rect& r) { return {r.center().x, r.yMax()}; }
  static fp::Vector2 GetLeftCenter(const Rect& r) { return {r.xMin(), r.center().y}; }
  static fp::Vector2 GetRightCenter(const Rect& r) { return {r.xMax(), r.center().y}; }
  // The larger of width and height.
  static float Radius(const Rect& r) { return std::max(r.width, r.height); }

  RectExtensions() = delete;
};

}  // namespace fp::game
