/*
 * Keeps a box's local centre and size and turns them into a world-space box on request. The
 * setters store the value and report a shape change; GetGeometry works from the current transform
 * on each call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/ColliderShapes.h"

namespace fp {

void BoxCollider::SetCenter(const Vector3& c) {
  m_Center = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  m_Size = s;
  ShapeChanged();
}

bool BoxCollider::GetGeometry(ColliderGeometry& out) const {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  out = ColliderGeometry{};
  out.shape = ColliderShape::Box;
  out.position = t->TransformPoint(m_Center);
  out.rotation = t->rotation();
  // Size 2 under scale -3 gives half extent 3; the lower limit keeps a flat box from vanishing.
  out.halfExtents = glm::max(glm::abs(m_Size * scale) * 0.5f, Vector3(shapes::kMinimumSize));
  return true;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Field("m_Center", &BoxCollider::m_Center).Field("m_Size", &BoxCollider::m_Size);
}

}  // namespace fp
