#pragma once
// Hint objects shown only for some kinds of input: every object of
// `tartgeObjects` is active exactly when `activeWhen` holds the bit of the kind
// in use (bit n for the kind numbered n in InputContext::InputType).
//
// Content writes `activeWhen` as a name ("JoystickKeyboard") or as the number of
// the flag set (0..7).

#include "engine/core/Ref.h"
#include "game/input/InputContextSwapBase.h"

#include <vector>

namespace fp {
class GameObject;
}

namespace fp::game {

class InputContextObjects : public InputContextSwapBase {
  FP_OBJECT(InputContextObjects, InputContextSwapBase)
public:
  enum class InputType : int { Joystick = 1, Keyboard = 2, Touch = 4, JoystickKeyboard = 3, All = 7 };

  static void Reflect(fp::TypeBuilder<InputContextObjects>& t);

  // Whether `flags` holds the bit of `kind`.
  static bool Includes(InputType flags, InputContext::InputType kind) {
    return (int(flags) & (1 << int(kind))) != 0;
  }

  InputType activeWhen = InputType::All;
  std::vector<fp::Ref<fp::GameObject>> tartgeObjects;  // the field's name as content writes it

protected:
  void OnInputChangedUpdate(InputContext::InputType inputChoice) override;
};

}  // namespace fp::game
