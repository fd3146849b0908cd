#pragma once
// A button that leaves for m_Scene through the transition, after asking in the
// standard dialog ("EXIT_MENU_QUESTION_TITLE" / "EXIT_MENU_QUESTION", yes / no)
// when m_UseConfirmDialog holds. While another dialog is open the question is
// not asked (the dialog's error is logged) and nothing changes.

#include "engine/core/Behaviour.h"
#include "game/Locate/LocalizedString.h"
#include "game/Shell/BoolReference.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class ActionChangeScene : public fp::Behaviour {
  FP_OBJECT(ActionChangeScene, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ActionChangeScene>& t);

  virtual void ChangeScene();

  std::string m_Scene;
  BoolReference m_UseConfirmDialog{true};
  Locate::LocalizedString m_Title{"EXIT_MENU_QUESTION_TITLE"};
  Locate::LocalizedString m_Question{"EXIT_MENU_QUESTION"};
  Locate::LocalizedString m_Yes{"YES"};
  Locate::LocalizedString m_No{"NO"};
};

// The same for the scene this component is in: a restart.
class ActionRestartScene : public ActionChangeScene {
  FP_OBJECT(ActionRestartScene, ActionChangeScene)
public:
  static void Reflect(fp::TypeBuilder<ActionRestartScene>& t);

  void ChangeScene() override;

  BoolReference Gameover{false};  // authored with the button; not read here
};

}  // namespace fp::game
