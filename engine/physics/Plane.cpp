/*
 * Builds planes from a normal and point, a normal and distance, or three points, and answers side
 * and ray queries.
 */
#include "engine/physics/Plane.h"

namespace fp {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }

Plane::Plane(const Vector3& inNormal, float d) : normal(math::Normalized(inNormal)), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(math::Normalized(glm::cross(b - a, c - a))) {
  distance = -glm::dot(normal, a);
}

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
  normal = math::Normalized(inNormal);
  // Through (0, 3, 0) facing up, this gives -3, so a point at height 5 measures +2.
  distance = -glm::dot(normal, inPoint);
}

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
  float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
  // A point exactly on the plane counts with the back side, as in GetSide.
  return (da > 0 && db > 0) || (da <= 0 && db <= 0);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = glm::dot(ray.direction, normal);
  float toPlane = -glm::dot(ray.origin, normal) - distance;
  if (math::Approximately(along, 0.0f)) {
    enter = 0;
    return false;
  }
  enter = toPlane / along;
  return enter > 0;
}

}  // namespace fp
