#pragma once
// The eight corners of an axis-aligned box.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <array>

namespace fp::game {

struct BoundsGetCorners {
  // With min (x0, y0, z0) and max (x1, y1, z1), in this order: min, max, then
  // (x0,y0,z1), (x0,y1,z0), (x1,y0,z0), (x0,y1,z1), (x1,y0,z1), (x1,y1,z0).
  // Callers index into it, so the order is part of the contract.
  static std::array<fp::Vector3, 8> GetCorners(const fp::Bounds& bounds);
};

}  // namespace fp::game
