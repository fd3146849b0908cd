#pragma once
// The HUD's pause button: Pause opens the pause menu, unless a menu page is
// shown (the title over the first level, an options page): the HUD's button is
// out of sight then, but its back key and Start shortcut still reach it.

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
