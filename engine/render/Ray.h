#pragma once
// A half-line from `origin` along the unit vector `direction` (world units).

#include "engine/core/Math.h"

namespace fp {

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero.
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(math::Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace fp
