/*
 * Puts a key's text into a widget on the same object, at wake or at each enable depending on
 * m_ExecuteOnEnable, and again on a language change while enabled. Each of these paths goes
 * through LoadLocalizedString, which looks the key up afresh.
 */
#include "game/Locate/LocalizedText.h"

#include "game/Locate/ITextTarget.h"
#include "game/Locate/Localized.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Text.h"

namespace fp::game::Locate {

bool LocalizedText::LoadLocalizedString() {
  // The game's interface comes first: when it is found, an engine text on the same object is left
  // untouched.
  if (ITextTarget* target = GetComponent<ITextTarget>()) {
    target->SetText(m_Text.Value());
    return true;
  }
  // The engine's UI text (which cannot know the game's interface).
  if (fp::Text* text = GetComponent<fp::Text>()) {
    text->SetText(m_Text.Value());
    return true;
  }
  return false;
}

void LocalizedText::OnLanguageChanged() { LoadLocalizedString(); }

void LocalizedText::Awake() {
  if (!m_ExecuteOnEnable) LoadLocalizedString();
}

void LocalizedText::OnEnable() {
  if (m_ExecuteOnEnable) LoadLocalizedString();
  Localized::onLanguageChanged().Add(this, &LocalizedText::OnLanguageChanged);
}

// Must name the same object and method as the Add in OnEnable, or the subscription would outlive
// the enabled state.
void LocalizedText::OnDisable() { Localized::onLanguageChanged().Remove(this, &LocalizedText::OnLanguageChanged); }

void LocalizedText::Reflect(fp::TypeBuilder<LocalizedText>& t) {
  t.Field("m_Text", &LocalizedText::m_Text)
      .Field("m_ExecuteOnEnable", &LocalizedText::m_ExecuteOnEnable)
      .Operation("OnLanguageChanged", &LocalizedText::OnLanguageChanged);
}

}  // namespace fp::game::Locate
