#pragma once
// Runs an authored response whenever its event is raised. Registered with the
// event exactly while the component is enabled.

#include "engine/assets/ActionList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/GameEvent.h"

namespace fp::game {

class GameEventListener : public fp::Behaviour {
  FP_OBJECT(GameEventListener, fp::Behaviour)
public:
  // Event to register with.
  fp::Ref<GameEvent> Event;
  // Calls on scene objects, made when Event is raised.
  fp::ActionList Response;

  void OnEventRaised();

  static void Reflect(fp::TypeBuilder<GameEventListener>& t);

protected:
  // Without an Event there is nothing to listen to: enabling warns (naming the
  // object) and registers nothing, and disabling then has nothing to undo.
  void OnEnable() override;
  void OnDisable() override;

private:
  // The event registered with at enable, so that disabling unregisters from it
  // even if Event was re-pointed in between.
  fp::Ref<GameEvent> registeredWith_;
};

}  // namespace fp::game
