// The mute button on the game's own mixers: on or off by the master volume's
// loudness against half the default's, compared as gains, so a default below
// 0 dB (as a player's or a platform's may be) still toggles.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/Sonorize2D.h"
#include "game/flow/ActionMusicToggle.h"
#include "game/progress/PlayerPrefs.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fp::game;
using namespace fp::game::test;

TEST(MusicToggle, ShowsAndSwitchesByLoudnessWhateverTheDefault) {
  GameAudio g;
  const float savedDefault = Sonorize2D::defaultMasterVolume;
  struct Case {
    float defaultDb, masterDb;
    bool shownOff;
  };
  const Case cases[] = {
      {0, 0, false},
      {0, 20 * std::log10(0.4f), true},   // 40 % of the default's gain: off; pressing restores the default
      {-10, -10, false},                  // in decibels, -10 is below half of -10 (-5): it read as off
      {-10, -10 + 20 * std::log10(0.6f), false},
      {-10, -80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "default " << c.defaultDb << " dB, master " << c.masterDb << " dB");
    Sonorize2D::defaultMasterVolume = c.defaultDb;
    Sonorize2D::setMasterVolume(c.masterDb);
    fp::GameObject* go = fp::GameObject::Create("Mute");
    go->SetActive(false);
    auto* label = fp::GameObject::Create("Label")->AddComponent<fp::Text>();
    auto* toggle = go->AddComponent<ActionMusicToggle>();
    toggle->text = label;
    toggle->textOn = "PACKAGE_MEADOW_TITLE";  // two keys the shipped texts have
    toggle->textOff = "PACKAGE_QUARRY_TITLE";
    go->SetActive(true);
    const std::string shownOn = label->text();
    toggle->ToggleMute();
    if (c.shownOff) {
      EXPECT_FLOAT_EQ(Sonorize2D::masterVolume(), c.defaultDb);
    } else {
      EXPECT_FLOAT_EQ(Sonorize2D::masterVolume(), Sonorize2D::mutedVolume);
    }
    EXPECT_EQ(ActionMusicToggle::IsMuted(), !c.shownOff);
    EXPECT_NE(label->text(), shownOn);  // the label follows
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Sonorize2D::masterVolumeKey, 99), Sonorize2D::masterVolume());  // kept
  }
  Sonorize2D::defaultMasterVolume = savedDefault;
}
