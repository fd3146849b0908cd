#pragma once
// Makes its object (and the colliders on it and below it) a body of the physics
// world. Dynamic bodies fall, collide and are pushed; after each fixed step the
// world writes their pose back to the transform. Kinematic bodies are moved by the
// game: writing the transform teleports the body (no speed, nothing is swept),
// MovePosition/MoveRotation move it over the next step (it pushes dynamic bodies on
// its way and its transform follows after the step). Writing the transform of a
// dynamic body teleports it too and keeps its velocity.
//
// Units: metres, seconds, kilograms; angular velocity in radians per second about
// world axes. Drag slows the body: its speed decays about as exp(-drag * seconds).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace fp {

class Rigidbody final : public Component {
  FP_OBJECT(Rigidbody, Component)
public:
  float mass() const { return m_Mass; }
  // Above 0; anything else is refused with a logged error.
  void SetMass(float mass);
  float drag() const { return m_Drag; }
  void SetDrag(float drag);
  float angularDrag() const { return m_AngularDrag; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return m_UseGravity; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return m_IsKinematic; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return RigidbodyConstraints(m_Constraints); }
  void SetConstraints(RigidbodyConstraints c);

  // Velocities of the body now. Setting one with a non-finite component is refused
  // with a logged error; frozen axes stay at 0. Kinematic bodies ignore writes.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // Moves the body to this pose during the next fixed step (see above).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Pose of the body's object as the physics world has it (after the last step or
  // teleport); equal to the transform's between steps.
  Vector3 position() const;
  Quaternion rotation() const;

  static void Reflect(TypeBuilder<Rigidbody>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  void SettingsChanged(bool structural);

  float m_Mass = 1.0f;
  float m_Drag = 0.0f;
  float m_AngularDrag = 0.05f;
  bool m_UseGravity = true;
  bool m_IsKinematic = false;
  int m_Constraints = 0;

  // Kept here while the body is not in a world (disabled object, no world yet).
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_{0};
  Quaternion moveRotation_{1, 0, 0, 0};
  int worldSlot_ = -1;
};

}  // namespace fp
