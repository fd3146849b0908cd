#pragma once
// The plane dot(normal, p) + distance = 0 (unit normal; `distance` is the signed
// distance from the origin to the plane, measured against the normal).

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace fp {

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  // Through `inPoint`, facing `inNormal` (normalised; a zero normal makes a plane
  // that nothing meets).
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  Plane(const Vector3& inNormal, float d);
  // Through three points; the front is the side they appear clockwise from.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
  bool SameSide(const Vector3& a, const Vector3& b) const;
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  Plane flipped() const { return Plane(-normal, -distance); }

  // Intersects the ray with the plane. `enter` is the signed distance along the
  // ray to the plane: true when it is positive. A ray parallel to the plane gives
  // false with `enter` 0; a plane behind the ray's origin gives false with a
  // negative `enter`.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace fp
