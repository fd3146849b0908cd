#pragma once
// Shows a shared string in a UI text: once each time it is enabled, and every
// frame while AlwaysUpdate is on. Without a text or a variable it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Shell/StringVariable.h"

namespace fp::game {

class TextReplacer : public fp::Behaviour {
  FP_OBJECT(TextReplacer, fp::Behaviour)
public:
  fp::Ref<fp::Text> Text;
  fp::Ref<StringVariable> Variable;
  bool AlwaysUpdate = false;

  static void Reflect(fp::TypeBuilder<TextReplacer>& t);

protected:
  void OnEnable() override;
  void Update();

private:
  void Apply();
};

}  // namespace fp::game
