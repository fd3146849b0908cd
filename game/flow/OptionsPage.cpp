/*
 * Connects the options widgets to the audio, language and screen settings in both directions.
 * Awake subscribes handlers that carry a player's changes into the settings, and each OnEnable
 * copies the current settings back into the widgets. That copy uses the setters that don't notify,
 * so refreshing the page doesn't trigger those handlers. Sliders hold a plain volume while the
 * mixer side works in decibels, so values are converted each way.
 */
#include "game/flow/OptionsPage.h"

#include "engine/assets/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Locate/Localized.h"
#include "game/Shell/VolumeToDecibels.h"
#include "game/audio/Sonorize2D.h"

namespace fp::game {

using Locate::Localized;

void OptionsPage::Reflect(fp::TypeBuilder<OptionsPage>& t) {
  t.Field("m_MasterVolume", &OptionsPage::m_MasterVolume)
      .Field("m_EffectsVolume", &OptionsPage::m_EffectsVolume)
      .Field("m_MusicVolume", &OptionsPage::m_MusicVolume)
      .Field("m_English", &OptionsPage::m_English)
      .Field("m_Portuguese", &OptionsPage::m_Portuguese)
      .Field("m_FullScreen", &OptionsPage::m_FullScreen);
}

void OptionsPage::ShowCurrentValues() {
  if (fp::Slider* s = m_MasterVolume.get()) s->SetValueWithoutNotify(DecibelsToVolume(Sonorize2D::masterVolume()));
  if (fp::Slider* s = m_EffectsVolume.get()) s->SetValueWithoutNotify(DecibelsToVolume(Sonorize2D::effectsVolume()));
  if (fp::Slider* s = m_MusicVolume.get()) s->SetValueWithoutNotify(DecibelsToVolume(Sonorize2D::musicVolume()));
  // The table on screen, or the stored choice before anything was loaded.
  std::string language = Localized::languageLoaded();
  // Falls back to the preference when no language is loaded. Any code other than the second
  // shipped language then selects the English toggle.
  if (language.empty()) language = Localized::PreferredLanguage();
  // The one switched on first: a group keeps its last toggle on.
  const bool english = language != Localized::kShippedLanguages[1];
  fp::ui::Toggle* on = (english ? m_English : m_Portuguese).get();
  fp::ui::Toggle* off = (english ? m_Portuguese : m_English).get();
  if (on) on->SetIsOnWithoutNotify(true);
  if (off) off->SetIsOnWithoutNotify(false);
  if (fp::ui::Toggle* t = m_FullScreen.get()) t->SetIsOnWithoutNotify(fp::Screen::fullScreen());
}

void OptionsPage::OnEnable() { ShowCurrentValues(); }

void OptionsPage::Awake() {
  // The setter is captured as a plain function pointer, so one helper serves the three sliders.
  // Passing this ties each callback to the page as its target.
  auto volume = [this](fp::Slider* slider, void (*set)(float)) {
    if (slider) slider->valueChanged().Add(fp::Callback<float>::Lambda([set](float v) { set(VolumeToDecibels(v)); }, this));
  };
  volume(m_MasterVolume.get(), &Sonorize2D::setMasterVolume);
  volume(m_EffectsVolume.get(), &Sonorize2D::setEffectsVolume);
  volume(m_MusicVolume.get(), &Sonorize2D::setMusicVolume);
  // The code is copied into a std::string because the handler outlives this call. Only switching
  // on is acted upon: choosing one language in a group also switches the other toggle off, and
  // that second event must not choose a language.
  auto language = [this](fp::ui::Toggle* toggle, std::string_view code) {
    if (toggle)
      toggle->valueChanged().Add(fp::Callback<bool>::Lambda(
          [this, code = std::string(code)](bool on) {
            if (on) ChooseLanguage(code);
          },
          this));
  };
  language(m_English.get(), Localized::kShippedLanguages[0]);
  language(m_Portuguese.get(), Localized::kShippedLanguages[1]);
  if (fp::ui::Toggle* t = m_FullScreen.get())
    t->valueChanged().Add(fp::Callback<bool>::Lambda([](bool on) { fp::Screen::SetFullScreen(on); }, this));
}

void OptionsPage::ChooseLanguage(const std::string& language) {
  // The table is loaded only if the preference was accepted, so a refused code leaves the language
  // on screen unchanged.
  if (Localized::SetPreferredLanguage(language)) Localized::Load(language);
}

}  // namespace fp::game
