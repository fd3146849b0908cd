#pragma once
// Authored calls at an object's lifecycle moments.

#include "engine/assets/ActionList.h"
#include "engine/core/Behaviour.h"

namespace fp::game {

class GameObjectLifeTimeEvents : public fp::Behaviour {
  FP_OBJECT(GameObjectLifeTimeEvents, fp::Behaviour)
public:
  fp::ActionList awake;     // first activation
  fp::ActionList onEnable;  // each enable
  fp::ActionList onDisable; // each disable

  static void Reflect(fp::TypeBuilder<GameObjectLifeTimeEvents>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fp::game
