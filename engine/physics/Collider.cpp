/*
 * Ties a collider's enabled time to its record in the physics world. worldSlot_ is the link: while
 * it is negative, changes are not reported, since OnEnable hands over the collider as it is then.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace fp {

void Collider::SetIsTrigger(bool trigger) {
  if (m_IsTrigger == trigger) return;
  m_IsTrigger = trigger;
  // True marks a change of the trigger flag; ShapeChanged passes false.
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->ColliderChanged(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) return w->AttachedBody(this);
  // Outside the world there is no record to ask, so the hierarchy is searched instead.
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  ColliderGeometry g;
  if (!isActiveAndEnabled() || !GetGeometry(g)) return Bounds(transform()->position(), Vector3(0));
  return g.WorldBounds();
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(this); }

void Collider::OnDisable() {
  if (worldSlot_ < 0) return;
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->RemoveCollider(this);
  // Cleared even when the world is already gone, so no later change is reported for a stale slot.
  worldSlot_ = -1;
}

void Collider::ShapeChanged() {
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->ColliderChanged(this, false);
}

void Collider::Reflect(TypeBuilder<Collider>& t) { t.Field("m_IsTrigger", &Collider::m_IsTrigger); }

}  // namespace fp
