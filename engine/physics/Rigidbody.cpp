/*
 * Holds a body's settings, velocities and move targets, and passes them to the context's
 * PhysicsWorld while the body is in it. worldSlot_ decides which side answers: at 0 or above,
 * changes are pushed to the world and getters ask it first; below 0, getters use the fields here
 * or the transform. OnEnable adds the body and OnDisable takes it out. Unusable numbers are logged
 * and dropped before any field changes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace fp {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zeroes the components of `v` along frozen axes (bit 0 of `firstFlag` is X).
Vector3 Unfrozen(Vector3 v, int constraints, int firstFlag) {
  // The three flags of a group must be consecutive bits: a firstFlag of 2 tests 2, 4 and 8 for x,
  // y and z.
  for (int i = 0; i < 3; ++i)
    if (constraints & (firstFlag << i)) v[i] = 0;
  return v;
}
}  // namespace

void Rigidbody::SetMass(float mass) {
  // Comparisons with NaN are false, so the negated form rejects it along with 0 and below;
  // isfinite also stops infinity.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": mass {} is not above 0; ignored", gameObject()->name(), mass);
    return;
  }
  m_Mass = mass;
  SettingsChanged(false);
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": drag {} is not 0 or more; ignored", gameObject()->name(), drag);
    return;
  }
  m_Drag = drag;
  SettingsChanged(false);
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": angular drag {} is not 0 or more; ignored", gameObject()->name(),
               drag);
    return;
  }
  m_AngularDrag = drag;
  SettingsChanged(false);
}

void Rigidbody::SetUseGravity(bool on) {
  if (m_UseGravity == on) return;
  m_UseGravity = on;
  SettingsChanged(false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (m_IsKinematic == kinematic) return;
  m_IsKinematic = kinematic;
  // The only setting passed on as structural; the early return above spares the world that work
  // when nothing changes.
  SettingsChanged(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  m_Constraints = int(c);
  // Drops stored motion along newly frozen axes, keeping the rule SetVelocity follows: velocity_
  // has 0 on every frozen axis.
  velocity_ = Unfrozen(velocity_, m_Constraints, int(RigidbodyConstraints::FreezePositionX));
  angularVelocity_ = Unfrozen(angularVelocity_, m_Constraints, int(RigidbodyConstraints::FreezeRotationX));
  SettingsChanged(false);
}

void Rigidbody::SettingsChanged(bool structural) {
  // Outside the world there is nothing to notify, and the new value simply stays in its field.
  // CurrentOrNull keeps a settings change from installing a world.
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->BodyChanged(this, structural);
}

Vector3 Rigidbody::velocity() const {
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) return w->BodyVelocity(this, false);
  return velocity_;
}

Vector3 Rigidbody::angularVelocity() const {
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) return w->BodyVelocity(this, true);
  return angularVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": velocity ({}, {}, {}) is not a number; ignored",
               gameObject()->name(), v.x, v.y, v.z);
    return;
  }
  // Kinematic bodies ignore the call without a log, and velocity_ keeps its old value.
  if (m_IsKinematic) return;
  // The masked value is both stored and sent: with Y frozen, (1, 2, 3) becomes (1, 0, 3).
  velocity_ = Unfrozen(v, m_Constraints, int(RigidbodyConstraints::FreezePositionX));
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->SetBodyVelocity(this, velocity_, false);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": angular velocity ({}, {}, {}) is not a number; ignored",
               gameObject()->name(), w.x, w.y, w.z);
    return;
  }
  if (m_IsKinematic) return;
  angularVelocity_ = Unfrozen(w, m_Constraints, int(RigidbodyConstraints::FreezeRotationX));
  if (worldSlot_ >= 0)
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->SetBodyVelocity(this, angularVelocity_, true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": force ({}, {}, {}) is not a number; ignored",
               gameObject()->name(), force.x, force.y, force.z);
    return;
  }
  if (m_IsKinematic) return;
  // The force goes on whole; unlike a velocity, it is not masked by the constraints here.
  PhysicsWorld::Current().AddBodyForce(this, force, int(mode), false);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Finite(torque)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": torque ({}, {}, {}) is not a number; ignored",
               gameObject()->name(), torque.x, torque.y, torque.z);
    return;
  }
  if (m_IsKinematic) return;
  PhysicsWorld::Current().AddBodyForce(this, torque, int(mode), true);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!Finite(position)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": MovePosition to a point that is not a number; ignored",
               gameObject()->name());
    return;
  }
  // Only records the target, so the pose does not change in this call. A second call before the
  // world uses it replaces the first.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  // A quaternion of almost no length has no direction to normalise, so it is refused along with
  // non-finite ones.
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w) || glm::length(rotation) < 1e-6f) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": MoveRotation to an invalid rotation; ignored",
               gameObject()->name());
    return;
  }
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

Vector3 Rigidbody::position() const {
  Vector3 p;
  Quaternion q;
  // If BodyPose returns false, the transform answers instead.
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull(); w && w->BodyPose(this, p, q)) return p;
  return transform()->position();
}

Quaternion Rigidbody::rotation() const {
  Vector3 p;
  Quaternion q;
  if (worldSlot_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull(); w && w->BodyPose(this, p, q)) return q;
  return transform()->rotation();
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(this); }

void Rigidbody::OnDisable() {
  if (worldSlot_ < 0) return;
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->RemoveBody(this);
  // Cleared even when no world is left, so later getters fall back to the fields and a repeated
  // OnDisable returns at once.
  worldSlot_ = -1;
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  // Registers the members themselves, so a write through these pointers runs neither the setters'
  // range checks nor SettingsChanged.
  t.Field("m_Mass", &Rigidbody::m_Mass)
      .Field("m_Drag", &Rigidbody::m_Drag)
      .Field("m_AngularDrag", &Rigidbody::m_AngularDrag)
      .Field("m_UseGravity", &Rigidbody::m_UseGravity)
      .Field("m_IsKinematic", &Rigidbody::m_IsKinematic)
      .Field("m_Constraints", &Rigidbody::m_Constraints);
}

}  // namespace fp
