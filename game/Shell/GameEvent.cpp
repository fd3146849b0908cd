#include "game/Shell/GameEvent.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void GameEvent::Raise() {
  if (runtimeEvents_.empty()) return;
  runtimeEvents_.Invoke();
}

void GameEvent::Raise(const fp::OperationArg& /*arg*/) { Raise(); }

void GameEvent::RegisterListener(const fp::Callback<>& action) { runtimeEvents_.Add(action); }

void GameEvent::UnregisterListener(const fp::Callback<>& action) { runtimeEvents_.Remove(action); }

void GameEvent::Reflect(fp::TypeBuilder<GameEvent>& t) {
  // Authored calls with or without an argument both reach the parameterless
  // Raise: an operation without a parameter ignores the argument it is given.
  t.Field("DeveloperDescription", &GameEvent::DeveloperDescription)
      .Operation("Raise", static_cast<void (GameEvent::*)()>(&GameEvent::Raise));
}

}  // namespace fp::game
