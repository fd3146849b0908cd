#include "game/input/InputContextSwapBase.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void InputContextSwapBase::Reflect(fp::TypeBuilder<InputContextSwapBase>& t) {
  t.Field("currentInputChoice", &InputContextSwapBase::currentInputChoice);
}

void InputContextSwapBase::Check() {
  const InputContext::InputType now = InputContext::inputChoice();
  if (int(now) == currentInputChoice) return;
  currentInputChoice = int(now);
  OnInputChangedUpdate(now);
}

void InputContextSwapBase::OnEnable() { Check(); }
void InputContextSwapBase::Update() { Check(); }

}  // namespace fp::game
