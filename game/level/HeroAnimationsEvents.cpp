/*
 * Registers the two animation-event methods by name with the reflection builder.
 */
#include "game/level/HeroAnimationsEvents.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void HeroAnimationsEvents::Reflect(fp::TypeBuilder<HeroAnimationsEvents>& t) {
  // The strings are independent of the C++ names, so renaming a method leaves them unchanged.
  t.Operation("PickEvent", &HeroAnimationsEvents::PickEvent).Operation("PlantEvent", &HeroAnimationsEvents::PlantEvent);
}

}  // namespace fp::game
