/*
 * Ties a listener registration to the time this component is enabled, and switches another
 * component off when the event is raised.
 */
#include "game/util/DisableBehaviourOnEvent.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void DisableBehaviourOnEvent::Reflect(fp::TypeBuilder<DisableBehaviourOnEvent>& t) {
  t.Field("Event", &DisableBehaviourOnEvent::Event).Field("Component", &DisableBehaviourOnEvent::Component);
}

void DisableBehaviourOnEvent::OnEnable() {
  // Without an event nothing is registered and listening_ stays null, which OnDisable then skips.
  if (GameEvent* e = Event.get()) {
    e->RegisterListener(fp::Callback<>::Bind(this, &DisableBehaviourOnEvent::OnEventRaised));
    listening_ = e;
  }
}

void DisableBehaviourOnEvent::OnDisable() {
  // The callback is built anew from the same object and method as in OnEnable, so both must stay
  // the same for the removal to match.
  if (GameEvent* e = listening_.get())
    e->UnregisterListener(fp::Callback<>::Bind(this, &DisableBehaviourOnEvent::OnEventRaised));
  listening_ = nullptr;
}

void DisableBehaviourOnEvent::OnEventRaised() {
  if (fp::Behaviour* b = Component.get()) b->SetEnabled(false);
}

}  // namespace fp::game
