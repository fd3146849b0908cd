/*
 * Forwards three lifecycle calls to action lists. Each override only invokes its own list, and the
 * lists are registered as fields so that authored data can fill them.
 */
#include "game/util/GameObjectLifeTimeEvents.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void GameObjectLifeTimeEvents::Reflect(fp::TypeBuilder<GameObjectLifeTimeEvents>& t) {
  t.Field("awake", &GameObjectLifeTimeEvents::awake)
      .Field("onEnable", &GameObjectLifeTimeEvents::onEnable)
      .Field("onDisable", &GameObjectLifeTimeEvents::onDisable);
}

void GameObjectLifeTimeEvents::Awake() { awake.Invoke(); }
void GameObjectLifeTimeEvents::OnEnable() { onEnable.Invoke(); }
void GameObjectLifeTimeEvents::OnDisable() { onDisable.Invoke(); }

}  // namespace fp::game
