#pragma once
// Keys and buttons as a shortcut: when one goes down, `m_Button` is pressed (its
// click event) and `m_CustomEvents` run, once per frame however many matched.
// With `m_AnyKey` any key or button does it; otherwise a key of `m_Keys`
// (obsolete: warned about when the component is made), else a named input
// button of `m_Buttons` ("Submit", "Cancel", ...). Silent while the game's
// input gate is shut.

#include "engine/assets/ActionList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace fp {
class Button;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class InvokeEventsOnInput : public fp::Behaviour {
  FP_OBJECT(InvokeEventsOnInput, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<InvokeEventsOnInput>& t);

  // Presses `m_Button` when set, then runs `m_CustomEvents`.
  void Invoke();
  // The defaults of a new component: the button on its own object.
  void Reset();

  fp::Ref<fp::Button> m_Button;
  bool m_AnyKey = false;
  std::vector<fp::KeyCode> m_Keys;  // obsolete: use m_Buttons
  std::vector<std::string> m_Buttons;
  fp::ActionList m_CustomEvents;

protected:
  void Awake() override;
  void Update() override;
};

}  // namespace fp::game
