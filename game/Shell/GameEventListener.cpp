/*
 * Ties an authored response to a shared event while the component is enabled: OnEnable registers a
 * callback, raising the event runs Response through it, and OnDisable withdraws it.
 * registeredWith_ carries the event from one to the other.
 */
#include "game/Shell/GameEventListener.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fp::game {

void GameEventListener::OnEventRaised() { Response.Invoke(); }

void GameEventListener::OnEnable() {
  GameEvent* event = Event.get();
  if (!event) {
    Log::Warning("[WARN] [SHELL] GameEventListener on \"{}\" has no Event; it will not respond",
                 gameObject()->name());
    return;
  }
  event->RegisterListener(Callback<>::Bind(this, &GameEventListener::OnEventRaised));
  registeredWith_ = event;
}

void GameEventListener::OnDisable() {
  // Null when enabling found no event or the event has since gone, so there is nothing to undo.
  // Removal works by equality, so the callback must bind the same object and method as in
  // OnEnable.
  if (GameEvent* event = registeredWith_.get())
    event->UnregisterListener(Callback<>::Bind(this, &GameEventListener::OnEventRaised));
  registeredWith_.Reset();
}

void GameEventListener::Reflect(fp::TypeBuilder<GameEventListener>& t) {
  t.Field("Event", &GameEventListener::Event)
      .Field("Response", &GameEventListener::Response)
      .Operation("OnEventRaised", &GameEventListener::OnEventRaised);
}

}  // namespace fp::game
