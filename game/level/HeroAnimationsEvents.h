#pragma once
// Sits next to the hero's sprite animator and receives its animation events.
// The pick-up clip calls PickEvent() when the hand reaches the key; the hero
// polls pickFlag(), and each read consumes the event.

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
  // The current value; clears it in the same step.
  bool pickFlag() {
    bool raised = _pickFlag;
    _pickFlag = false;
    return raised;
  }

private:
  bool _pickFlag = false;
};

}  // namespace fp::game
