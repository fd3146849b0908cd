#include "game/level/Glued.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/level/GameConstants.h"

namespace fp::game {

void Glued::Start() {
  // The object's own boxes would stop the ray before the wall. Only those that
  // were on are switched back on.
  std::vector<fp::BoxCollider*> switched;
  for (fp::BoxCollider* box : gameObject()->GetComponents<fp::BoxCollider>())
    if (box->enabled()) {
      box->SetEnabled(false);
      switched.push_back(box);
    }

  fp::Transform* t = transform();
  const fp::Vector3 forward = t->forward();
  fp::RaycastHit hit;
  if (fp::Physics::Raycast(t->position() - forward * kBackOff, forward, hit, kReach, kWallMask,
                           fp::QueryTriggerInteraction::Ignore)) {
    t->SetPositionAndRotation(hit.point + hit.normal * GameConstants::Instance()->DoorPlaceOffset,
                              fp::math::LookRotation(-hit.normal, t->up()));
    t->SetParent(hit.transform(), true);
  }

  for (fp::BoxCollider* box : switched) box->SetEnabled(true);
}

}  // namespace fp::game
