/*
 * Routes both refresh moments, enabling and the frame update, through Apply, which checks both
 * references before it copies the string.
 */
#include "game/Shell/TextReplacer.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void TextReplacer::Apply() {
  fp::Text* text = Text.get();
  StringVariable* variable = Variable.get();
  if (text && variable) text->SetText(variable->Value());
}

void TextReplacer::OnEnable() { Apply(); }

void TextReplacer::Update() {
  // With the flag off, a later change to the variable shows only after the component is enabled
  // again.
  if (AlwaysUpdate) Apply();
}

void TextReplacer::Reflect(fp::TypeBuilder<TextReplacer>& t) {
  t.Field("Text", &TextReplacer::Text).Field("Variable", &TextReplacer::Variable).Field("AlwaysUpdate", &TextReplacer::AlwaysUpdate);
}

}  // namespace fp::game
