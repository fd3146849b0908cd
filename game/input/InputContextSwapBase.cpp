#include "game/input/InputContextSwapBase.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void InputContextSwapBase::Reflect(fp::TypeBuilder<InputContextSwapBase>& t) {
  t.Field("currentInputChoice", &InputContextSwapBase::currentInputChoice);
}

void InputContextSwapBase::Check() {
  // Until the context is made (the start-up hook makes it once the first scene
  // has loaded) there is no kind to follow; a scene piece does not make it.
  const InputContext* context = InputContext::controls();
  if (!context) return;
  const InputContext::InputType now = context->input;
  if (int(now) == currentInputChoice) return;
  currentInputChoice = int(now);
  OnInputChangedUpdate(now);
}

void InputContextSwapBase::OnEnable() { Check(); }
void InputContextSwapBase::Update() { Check(); }

}  // namespace fp::game
