/*
 * Keeps a sphere's local centre and radius, calls ShapeChanged after each write to them, and works
 * out the world-space geometry afresh whenever GetGeometry is called.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>

namespace fp {

void SphereCollider::SetCenter(const Vector3& c) {
  m_Center = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  m_Radius = r;
  ShapeChanged();
}

bool SphereCollider::GetGeometry(ColliderGeometry& out) const {
  const Transform* t = transform();
  Vector3 s = glm::abs(t->lossyScale());
  out = ColliderGeometry{};
  out.shape = ColliderShape::Sphere;
  out.position = t->TransformPoint(m_Center);
  out.rotation = t->rotation();
  // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5 before the lower bound; a zero scale or
  // radius ends at kMinimumSize.
  out.radius = std::max(std::abs(m_Radius) * std::max({s.x, s.y, s.z}), shapes::kMinimumSize);
  return true;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Field("m_Center", &SphereCollider::m_Center).Field("m_Radius", &SphereCollider::m_Radius);
}

}  // namespace fp
