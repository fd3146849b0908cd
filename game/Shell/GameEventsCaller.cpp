/*
 * Walks a snapshot of the event list and raises each event inside its own try block, so an
 * exception from one is logged and the loop goes on. Entries that are missing or have no listeners
 * are passed over.
 */
#include "game/Shell/GameEventsCaller.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>

namespace fp::game {

void GameEventsCaller::Raise() {
  // A copy: a response may edit this list (or destroy this component) mid-way.
  const std::vector<Ref<GameEvent>> events = Events;
  for (size_t i = 0; i < events.size(); ++i) {
    // The snapshot holds references, not the events themselves, so each is resolved only when its
    // turn comes. With three entries and the second unset, the warning names event 1, as i counts
    // from zero, and entry 2 still gets its turn.
    GameEvent* event = events[i].get();
    if (!event) {
      Log::Warning("[WARN] [SHELL] GameEventsCaller on \"{}\": event {} of the list is missing; skipped",
                   gameObject()->name(), i);
      continue;
    }
    if (!event->hasListeners()) continue;
    // GameEvent::Raise lets a listener's exception through; a try around the whole loop would lose
    // the remaining events.
    try {
      event->Raise();
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [SHELL] Event \"{}\" raised by \"{}\" failed in a listener: {}", event->name(),
                 gameObject()->name(), e.what());
    } catch (...) {
      Log::Error("[ERROR] [SHELL] Event \"{}\" raised by \"{}\" failed in a listener with an unknown error",
                 event->name(), gameObject()->name());
    }
  }
}

void GameEventsCaller::Reflect(fp::TypeBuilder<GameEventsCaller>& t) {
  t.Field("Events", &GameEventsCaller::Events).Operation("Raise", &GameEventsCaller::Raise);
}

}  // namespace fp::game
