#pragma once
// Sits next to the hero's sprite animator and receives its animation events.
// The pick-up clip calls PickEvent() when the hand reaches the key, the planting
// clip PlantEvent() when the flag leaves the hand for the ground; the hero polls
// pickFlag() and plantFlag(), and each read consumes its event.

#include "engine/core/Behaviour.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class HeroAnimationsEvents : public fp::Behaviour {
  FP_OBJECT(HeroAnimationsEvents, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<HeroAnimationsEvents>& t);

  void PickEvent() { _pickFlag = true; }
  void PlantEvent() { _plantFlag = true; }
  // The current values; each read clears its event in the same step.
  bool pickFlag() { return Consume(_pickFlag); }
  bool plantFlag() { return Consume(_plantFlag); }

private:
  static bool Consume(bool& raised) {
    const bool was = raised;
    raised = false;
    return was;
  }
  bool _pickFlag = false;
  bool _plantFlag = false;
};

}  // namespace fp::game
