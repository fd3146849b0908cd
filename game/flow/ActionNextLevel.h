#pragma once
// The end-of-level "next" button: Next (once per enable) goes to the next level
// of the active scene's package, or after its last to the end screen
// (CreditsScene) with the package noted for it. A scene in no package is
// warned about and nothing loads.

#include "engine/core/Behaviour.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class ActionNextLevel : public fp::Behaviour {
  FP_OBJECT(ActionNextLevel, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ActionNextLevel>& t);

  void Next();
  void ExitToCredits();

  std::string CreditsScene = "End";
  bool ignore = false;

protected:
  void OnEnable() override { ignore = false; }
};

}  // namespace fp::game
