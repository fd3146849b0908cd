#pragma once
// The kind of input in use, asked next to the game's input gate: the same
// answers as InputContext's (IsUsingJoystick is InputContext::isJoystick, ...).

#include "game/input/InputContext.h"

namespace fp::game {

struct InputChoiceExtensions {
  InputChoiceExtensions() = delete;
  static bool IsUsingJoystick() { return InputContext::isJoystick(); }
  static bool IsUsingKeyboard() { return InputContext::isKeyboard(); }
  static bool IsUsingTouch() { return InputContext::isTouch(); }
  static InputContext::InputType GetInputChoice() { return InputContext::inputChoice(); }
};

}  // namespace fp::game
