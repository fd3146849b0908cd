#pragma once
// The menus' continue / new-game button: at start it takes the checkpoint
// (Continue goes there) or, with none or one that belongs to no package, the
// first level; its label reads "CONTINUE" or "NEW_GAME" in the current
// language. Continue (its button's click, once) changes to that level with the
// HUD scene added on top.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Locate/LocalizedString.h"

#include <string>

namespace fp {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class ContinueScript : public fp::Behaviour {
  FP_OBJECT(ContinueScript, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ContinueScript>& t);

  void Continue();

  Locate::LocalizedString m_StartString{"NEW_GAME"};
  Locate::LocalizedString m_ContinueString{"CONTINUE"};
  fp::Ref<fp::Button> m_Button;
  fp::Ref<fp::Text> m_Label;

  bool have = false;       // a checkpoint in some package was found
  std::string checkpoint;  // where Continue goes
  bool ignore = false;     // Continue has run

protected:
  void Start() override;
};

}  // namespace fp::game
