#pragma once
// Disables a component when a shared event is raised, listening only while this
// component is enabled.

#include "game/Shell/GameEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp::game {

class DisableBehaviourOnEvent : public fp::Behaviour {
  FP_OBJECT(DisableBehaviourOnEvent, fp::Behaviour)
public:
  fp::Ref<GameEvent> Event;
  // The component to switch off. (This member hides the base class's name inside
  // this class: spell the type fp::Component here.)
  fp::Ref<fp::Behaviour> Component;

  static void Reflect(fp::TypeBuilder<DisableBehaviourOnEvent>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnEventRaised();
  // The event registered with, so a change of `Event` while enabled still
  // unregisters from the right one.
  fp::Ref<GameEvent> listening_;
};

}  // namespace fp::game
