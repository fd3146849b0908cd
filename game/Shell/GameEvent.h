#pragma once
// A shared event held in an asset. Code and listener components register
// callbacks; Raise() calls the listeners held at that moment, in registration
// order. The listener list lives in memory only and is never saved.

#include "engine/assets/Asset.h"
#include "engine/assets/OperationArg.h"
#include "engine/core/Action.h"

#include <cstddef>
#include <string>

namespace fp::game {

class GameEvent : public fp::Asset {
  FP_OBJECT(GameEvent, fp::Asset)
public:
  // Designer note; never read at run time.
  std::string DeveloperDescription;

  // Calls every listener registered when the raise begins. Registrations and
  // removals made by a listener count from the next raise. An error thrown by a
  // listener ends this raise there and reaches the caller.
  void Raise();
  // Same as Raise(): the argument lets authored calls that pass one (UI events,
  // animation events) raise the event; it is not handed to listeners.
  void Raise(const fp::OperationArg& arg);

  // Appends; a callback registered twice is called twice per raise.
  void RegisterListener(const fp::Callback<>& action);
  // Drops the most recently registered equal callback; no change when none is.
  void UnregisterListener(const fp::Callback<>& action);

  bool hasListeners() const { return !runtimeEvents_.empty(); }
  std::size_t listenerCount() const { return runtimeEvents_.size(); }

  static void Reflect(fp::TypeBuilder<GameEvent>& t);

private:
  // Copy-on-write (see fp::Action): a raise walks the list it started with.
  fp::Action<> runtimeEvents_;
};

}  // namespace fp::game
