#pragma once
// Base of the collision shapes. While enabled and active a collider is part of the
// physics world: rays and casts find it, triggers report contacts with it, and a
// Rigidbody on its object (or on an ancestor) moves it. It follows its transform,
// scale included; the layer of its object decides which queries see it.
//
// A collider belongs to the nearest Rigidbody among its object and its ancestors
// (its attachedRigidbody); without one it is static. Solid colliders of a body form
// one rigid shape; trigger colliders of a body move with it but push nothing.
// Trigger contacts need a Rigidbody (dynamic or kinematic) on at least one side.

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace fp {

class Rigidbody;

class Collider : public Behaviour {
  FP_OBJECT(Collider, Behaviour)
public:
  bool isTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool trigger);

  // The Rigidbody this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  // World axis-aligned box around the shape; an empty box at the object's position
  // while the collider is disabled or its object inactive.
  Bounds bounds() const;

  // The shape in world space from the fields and the transform as they are now.
  // False when there is nothing to collide with (an empty mesh).
  virtual bool GetGeometry(ColliderGeometry& out) const = 0;

  static void Reflect(TypeBuilder<Collider>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  // A field that shapes the collider changed: the world rebuilds it before the
  // next step or query.
  void ShapeChanged();

  bool m_IsTrigger = false;

private:
  friend class PhysicsWorld;
  int worldSlot_ = -1;  // index of this collider's record in the world, -1 when absent
};

}  // namespace fp
