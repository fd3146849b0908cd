/*
 * Resolves the hit's collider handle afresh on every call and reaches the transform, object and
 * body through it, so each accessor returns null once the collider is gone.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace fp {

Collider* RaycastHit::collider() const { return colliderRef.get(); }

Transform* RaycastHit::transform() const {
  Collider* c = colliderRef.get();
  return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Collider* c = colliderRef.get();
  return c ? c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = colliderRef.get();
  return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace fp
