#pragma once
// Raises a list of events from one authored call (UI buttons, animation events).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/GameEvent.h"

#include <vector>

namespace fp::game {

class GameEventsCaller : public fp::Behaviour {
  FP_OBJECT(GameEventsCaller, fp::Behaviour)
public:
  std::vector<fp::Ref<GameEvent>> Events;

  // Raises each event in list order. A listener that fails ends that event's raise
  // (its later listeners are skipped); the error is logged and the next event is
  // raised, so one broken response does not silence the others. Bound to authored
  // events only; no code calls it.
  void Raise();

  static void Reflect(fp::TypeBuilder<GameEventsCaller>& t);
};

}  // namespace fp::game
