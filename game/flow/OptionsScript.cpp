/*
 * Makes the options panel on demand and keeps one class-wide reference to it, so the button's
 * click and the authored "Open" call share the same instance.
 */
#include "game/flow/OptionsScript.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace fp::game {

void OptionsScript::Reflect(fp::TypeBuilder<OptionsScript>& t) {
  t.Field("m_Button", &OptionsScript::m_Button).Operation("Open", &OptionsScript::OpenPanel);
}

void OptionsScript::Start() {
  if (fp::Button* button = m_Button.get()) button->clicked().Add(fp::Callback<>::Lambda([] { Open(); }));
}

fp::GameObject* OptionsScript::Open() {
  // The reference reads null before the first call and once the panel is gone; the code below then
  // makes a new one.
  if (fp::GameObject* open = optionsInstance_.get()) return open;
  fp::GameObject* panel = fp::Resources::Load<fp::GameObject>(kTemplateResource);
  if (!panel) {
    fp::Log::Error("[ERROR] [OPTIONS] The options panel's template \"Resources/{}\" was not found", kTemplateResource);
    return nullptr;
  }
  optionsInstance_ = fp::Instantiate(panel);
  return optionsInstance_.get();
}

}  // namespace fp::game
