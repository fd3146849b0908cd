#pragma once
// Puts a localised text into the text widget on the same game object (anything
// implementing ITextTarget) and refreshes it whenever the language changes.
//
// m_ExecuteOnEnable false (the default): the text is set once, on the first
// activation; true: it is set again every time the component is enabled, so an
// object that was disabled during a language change catches up. Either way an
// enabled component follows every language change.

#include "game/Locate/LocalizedString.h"

#include "engine/core/Behaviour.h"

namespace fp::game::Locate {

class LocalizedText : public fp::Behaviour {
  FP_OBJECT(LocalizedText, fp::Behaviour)
public:
  LocalizedString m_Text;
  bool m_ExecuteOnEnable = false;

  // Sets the widget's text to m_Text's value. False when the object has no text widget.
  bool LoadLocalizedString();
  // Subscribed to Localized::onLanguageChanged() while enabled.
  void OnLanguageChanged();

  static void Reflect(fp::TypeBuilder<LocalizedText>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fp::game::Locate
