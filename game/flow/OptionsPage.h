#pragma once
// The options page's controls and what they change. On every enable the
// controls show the current settings without reporting a change: the three
// volume sliders the mixers' levels (0..1 gain, empty at silence), the language
// toggles the loaded language, the full-screen toggle the screen. From then on:
//   - a volume slider sets its mixer level (dB of the slider's gain), which the
//     sound service stores under its preference key;
//   - switching a language toggle on stores that language as the player's
//     choice and loads its table, so every localised text on screen updates;
//   - the full-screen toggle switches the screen (a window; a phone ignores it).
// Any control left unset is simply not there.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace fp {
class Slider;
template <class T>
class TypeBuilder;
namespace ui {
class Toggle;
}
}  // namespace fp

namespace fp::game {

class OptionsPage : public fp::Behaviour {
  FP_OBJECT(OptionsPage, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<OptionsPage>& t);

  fp::Ref<fp::Slider> m_MasterVolume;
  fp::Ref<fp::Slider> m_EffectsVolume;
  fp::Ref<fp::Slider> m_MusicVolume;
  // One toggle per shipped language (in a toggle group), in the order of
  // Localized::kShippedLanguages: en-US, then pt-BR.
  fp::Ref<fp::ui::Toggle> m_English;
  fp::Ref<fp::ui::Toggle> m_Portuguese;
  fp::Ref<fp::ui::Toggle> m_FullScreen;

  // Puts the current settings on the controls, quietly.
  void ShowCurrentValues();

protected:
  void Awake() override;
  void OnEnable() override;

private:
  void ChooseLanguage(const std::string& language);
};

}  // namespace fp::game
