#pragma once
// The HUD's pause button: Pause opens the pause menu.

#include "engine/core/Behaviour.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class ActionPause : public fp::Behaviour {
  FP_OBJECT(ActionPause, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ActionPause>& t);
  void Pause();
};

}  // namespace fp::game
