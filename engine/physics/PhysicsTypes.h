#pragma once
// Registers the physics components and their fields with the loaders (colliders,
// Rigidbody). Idempotent; the physics world calls it when it is made, and anything
// that loads content with colliders calls it before loading.

namespace fp {

void RegisterPhysicsTypes();

}  // namespace fp
