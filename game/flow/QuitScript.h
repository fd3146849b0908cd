#pragma once
// The quit button: Quit (its button's click) ends the game, after asking in the
// standard dialog when `confirm` ("CONFIRM_DIALOG" / "QUIT_MESSAGE", yes /
// cancel, the right button first in the row). While another dialog is open the
// request is ignored; cancel gives the selection back to the quit button.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Locate/LocalizedString.h"

namespace fp {
class Button;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class QuitScript : public fp::Behaviour {
  FP_OBJECT(QuitScript, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<QuitScript>& t);

  void Quit();

  fp::Ref<fp::Button> m_Button;
  bool confirm = true;
  Locate::LocalizedString m_Tile{"CONFIRM_DIALOG"};
  Locate::LocalizedString m_Message{"QUIT_MESSAGE"};
  Locate::LocalizedString m_Yes{"YES"};
  Locate::LocalizedString m_Cancel{"CANCEL"};

protected:
  void Awake() override;
};

}  // namespace fp::game
