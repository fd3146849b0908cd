/*
 * Finds the floor with a downward cast and takes over its height. FindFloor does the search for
 * both callers: Start uses it once for pseudo-static objects, LateUpdate every frame for the
 * others.
 */
#include "game/level/Grounded.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace fp::game {

namespace {
constexpr float kSearchBelow = 10.0f;  // world units searched below the object's position
}

bool Grounded::FindFloor(fp::Vector3& position, fp::Transform*& floor) const {
  const fp::Vector3 origin = transform()->position();
  const fp::Vector3 from = origin + fp::Vector3(0, startOffset, 0);
  const fp::Vector3 down(0, -1, 0);
  // Adding the offset keeps the reach below the object at 10 units: with 0.2 the cast starts 0.2
  // above and runs 10.2.
  const float distance = startOffset + kSearchBelow;
  fp::RaycastHit hit;
  bool found = radius > 0.0f ? fp::Physics::SphereCast(from, radius, down, hit, distance, groundLayer,
                                                       fp::QueryTriggerInteraction::Ignore)
                             : fp::Physics::Raycast(from, down, hit, distance, groundLayer,
                                                    fp::QueryTriggerInteraction::Ignore);
  if (!found) {
    position = fp::Vector3(0);
    floor = nullptr;
    return false;
  }
  // A sphere may touch the floor off to one side, so only the height is taken: from (1, 3, 2), a
  // hit at (1.1, 2.5, 2) gives (1, 2.5, 2).
  position = fp::Vector3(origin.x, hit.point.y, origin.z);
  floor = hit.transform();
  return true;
}

void Grounded::Start() {
  if (!isPseudoStatic) return;
  fp::Vector3 position;
  fp::Transform* floor = nullptr;
  if (FindFloor(position, floor)) {
    transform()->SetPosition(position);
    transform()->SetParent(floor, true);
  }
  // Removed even when no floor was found; the object then stays where it was.
  fp::Object::Destroy(this);
}

void Grounded::LateUpdate() {
  // A pseudo-static one is on its way out (destroyed at the frame end).
  if (isDestroyPending()) return;
  fp::Vector3 position;
  fp::Transform* floor = nullptr;
  // A miss leaves `position` at zero, so applying it unchecked would throw the object to the world
  // origin.
  if (FindFloor(position, floor)) transform()->SetPosition(position);
}

void Grounded::Reflect(fp::TypeBuilder<Grounded>& t) {
  t.Field("isPseudoStatic", &Grounded::isPseudoStatic)
      .Field("startOffset", &Grounded::startOffset)
      .Field("radius", &Grounded::radius)
      .Field("groundLayer", &Grounded::groundLayer);
}

}  // namespace fp::game
