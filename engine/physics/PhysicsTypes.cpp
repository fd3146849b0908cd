/*
 * Enters the collider types and Rigidbody in the type registry, once per process however often it
 * is called.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace fp {

void RegisterPhysicsTypes() {
  // Initialising this local static runs the lambda; later calls find it set.
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Collider>();
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<MeshCollider>();
    r.Register<Rigidbody>();
    return true;
  }();
  (void)done;
}

}  // namespace fp
