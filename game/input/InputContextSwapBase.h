#pragma once
// The base of the pieces that change with the kind of input in use: when enabled
// and then every frame it reads InputContext::inputChoice() and, when that
// differs from what it saw last, calls OnInputChangedUpdate with the new kind.
// It starts at -1, so the first check always reports a change. Before the
// context exists (InputContext::controls() null) it waits and reports nothing.

#include "engine/core/Behaviour.h"
#include "game/input/InputContext.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class InputContextSwapBase : public fp::Behaviour {
  FP_OBJECT(InputContextSwapBase, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<InputContextSwapBase>& t);

  int currentInputChoice = -1;

protected:
  InputContextSwapBase() = default;

  virtual void OnInputChangedUpdate(InputContext::InputType /*inputChoice*/) {}

  void OnEnable() override;
  void Update() override;

private:
  void Check();
};

}  // namespace fp::game
