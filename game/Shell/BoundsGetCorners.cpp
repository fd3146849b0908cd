/*
 * Builds a box's corners by taking each coordinate from either its min or its max.
 */
#include "game/Shell/BoundsGetCorners.h"

namespace fp::game {

std::array<fp::Vector3, 8> BoundsGetCorners::GetCorners(const fp::Bounds& bounds) {
  const fp::Vector3 a = bounds.min();
  const fp::Vector3 b = bounds.max();
  // Entries 2 to 4 take one coordinate from max and 5 to 7 take two; entries i and 9 - i are
  // opposite corners there.
  return {{
      {a.x, a.y, a.z},
      {b.x, b.y, b.z},
      {a.x, a.y, b.z},
      {a.x, b.y, a.z},
      {b.x, a.y, a.z},
      {a.x, b.y, b.z},
      {b.x, a.y, b.z},
      {b.x, b.y, a.z},
  }};
}

}  // namespace fp::game
