// The shipped options page on the game's own mixers and string tables: it shows
// the current volumes, language and screen mode when it opens, its controls
// change them (the volumes kept under the sound service's keys, the language
// stored and every text on the page updated), and its close button removes it
// after its animation, on real time so a paused game's page still leaves.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Locate/Localized.h"
#include "game/Shell/VolumeToDecibels.h"
#include "game/audio/Sonorize2D.h"
#include "game/flow/OptionsPage.h"
#include "game/flow/OptionsScript.h"
#include "game/progress/PlayerPrefs.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fp::game;
using namespace fp::game::test;
using fp::game::Locate::Localized;

namespace {

std::string TextAt(fp::GameObject* page, const char* path) {
  fp::Transform* t = page->transform()->Find(path);
  if (!t) return "<no " + std::string(path) + ">";
  return t->gameObject()->GetComponent<fp::Text>()->text();
}

}  // namespace

TEST(OptionsPage, ShowsTheSettingsAppliesChangesAndClosesOnRealTime) {
  GameAudio g;
  auto* display = g.world->engine().AddService(std::make_unique<fp::HeadlessDisplay>());
  display->SetFullScreen(true);
  Sonorize2D::setMasterVolume(20 * std::log10(0.5f));
  Sonorize2D::setEffectsVolume(Sonorize2D::mutedVolume);
  Sonorize2D::setMusicVolume(0);
  ASSERT_TRUE(Localized::SetPreferredLanguage("pt-BR"));
  Localized::Load("pt-BR");

  fp::GameObject* panel = OptionsScript::Open();
  ASSERT_NE(panel, nullptr);
  fp::Ref<fp::GameObject> ref = panel;
  g.world->Step();
  auto* page = panel->GetComponent<OptionsPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_NEAR(page->m_MasterVolume->value(), 0.5f, 1e-4f);
  EXPECT_EQ(page->m_EffectsVolume->value(), 0);  // silence: an empty slider
  EXPECT_EQ(page->m_MusicVolume->value(), 1);
  EXPECT_TRUE(page->m_Portuguese->isOn());
  EXPECT_FALSE(page->m_English->isOn());
  EXPECT_TRUE(page->m_FullScreen->isOn());
  EXPECT_EQ(TextAt(panel, "Panel/Titlebar/Title"), "Opções");
  EXPECT_EQ(TextAt(panel, "Panel/Rows/Music Volume/Label"), "Volume da música");

  // Each slider drives its own mixer level, kept under its key.
  struct Case {
    fp::Slider* slider;
    float (*read)();
    const char* key;
  };
  for (Case c : {Case{page->m_MasterVolume.get(), &Sonorize2D::masterVolume, Sonorize2D::masterVolumeKey},
                 Case{page->m_EffectsVolume.get(), &Sonorize2D::effectsVolume, Sonorize2D::effectsVolumeKey},
                 Case{page->m_MusicVolume.get(), &Sonorize2D::musicVolume, Sonorize2D::musicVolumeKey}}) {
    SCOPED_TRACE(c.key);
    c.slider->SetValue(0.25f);
    EXPECT_NEAR(c.read(), 20 * std::log10(0.25f), 1e-3f);
    EXPECT_NEAR(PlayerPrefs::GetFloat(c.key, 99), 20 * std::log10(0.25f), 1e-3f);
    c.slider->SetValue(0);
    EXPECT_EQ(c.read(), kSilenceDecibels);
  }

  // English: stored, loaded, and the page's texts follow at once.
  page->m_English->SetIsOn(true);
  EXPECT_FALSE(page->m_Portuguese->isOn());
  EXPECT_EQ(Localized::languageLoaded(), "en-US");
  EXPECT_EQ(Localized::Data().PreferredLanguage, "en-US");
  EXPECT_EQ(TextAt(panel, "Panel/Titlebar/Title"), "Options");
  EXPECT_EQ(TextAt(panel, "Panel/Rows/Full Screen/Label"), "Full screen");
  EXPECT_EQ(TextAt(panel, "Panel/Titlebar/Close/Text"), "Close");

  page->m_FullScreen->SetIsOn(false);
  EXPECT_FALSE(display->fullScreen());

  // Closed over a paused game: gone after its animation all the same, and the
  // next one made afresh shows what changed meanwhile.
  fp::Time::SetTimeScale(0);
  panel->transform()->Find("Panel/Titlebar/Close")->gameObject()->GetComponent<fp::Button>()->Press();
  g.world->StepSeconds(0.4);
  EXPECT_FALSE(ref);
  fp::Time::SetTimeScale(1);
  Sonorize2D::setMusicVolume(20 * std::log10(0.8f));
  display->SetFullScreen(true);
  panel = OptionsScript::Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel, ref.get());
  g.world->Step();
  page = panel->GetComponent<OptionsPage>();
  EXPECT_NEAR(page->m_MusicVolume->value(), 0.8f, 1e-4f);
  EXPECT_EQ(page->m_MasterVolume->value(), 0);
  EXPECT_TRUE(page->m_English->isOn());
  EXPECT_TRUE(page->m_FullScreen->isOn());
  EXPECT_EQ(g.world->log().ErrorCount(), 0);
}
