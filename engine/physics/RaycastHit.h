#pragma once
// One hit of a ray or cast: where and what it hit. The collider is kept as a
// handle, so a hit kept across frames reads null once the collider is gone.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fp {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{0};   // on the surface hit (for a sphere cast: where the sphere touches it)
  Vector3 normal{0};  // unit surface normal at `point`, facing the query
  float distance = 0; // along the query's direction from its origin (a sphere cast: of the centre)
  Ref<Collider> colliderRef;

  Collider* collider() const;
  Transform* transform() const;    // the collider's transform
  GameObject* gameObject() const;  // the collider's object
  Rigidbody* rigidbody() const;    // its attached Rigidbody, or null
};

}  // namespace fp
