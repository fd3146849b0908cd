/*
 * Keeps a capsule's local fields and turns them into a world-space capsule on request. The setters
 * store a value and report a shape change, with only the direction checked. GetGeometry recomputes
 * from the current transform and copes with fields that loading filled without the setters.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>

namespace fp {

void CapsuleCollider::SetCenter(const Vector3& c) {
  m_Center = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  m_Radius = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  m_Height = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("[ERROR] [PHYSICS] CapsuleCollider on \"{}\": direction {} is not 0 (X), 1 (Y) or 2 (Z)",
               gameObject()->name(), axis);
    return;
  }
  m_Direction = axis;
  ShapeChanged();
}

bool CapsuleCollider::GetGeometry(ColliderGeometry& out) const {
  const Transform* t = transform();
  Vector3 s = glm::abs(t->lossyScale());
  // A direction authored out of range reads as Y, as a fresh capsule has it.
  int a = (m_Direction >= 0 && m_Direction <= 2) ? m_Direction : 1;
  // The remainder picks the two axes other than a: for a = 1 they are 2 and 0.
  float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  out = ColliderGeometry{};
  out.shape = ColliderShape::Capsule;
  out.position = t->TransformPoint(m_Center);
  out.rotation = t->rotation();
  out.axis = a;
  out.radius = std::max(std::abs(m_Radius) * across, shapes::kMinimumSize);
  float length = std::abs(m_Height) * s[a];
  // Half the straight part, without the caps. Radius 0.5 and height 2 along Y under scale (2,1,1)
  // give radius 1 and length 2, so this is 0 and the capsule becomes a sphere.
  out.halfHeight = std::max(0.0f, length * 0.5f - out.radius);
  return true;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("m_Center", &CapsuleCollider::m_Center)
      .Field("m_Radius", &CapsuleCollider::m_Radius)
      .Field("m_Height", &CapsuleCollider::m_Height)
      .Field("m_Direction", &CapsuleCollider::m_Direction);
}

}  // namespace fp
