// The sound service and music on the game's own mixers, rendered offline.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioVolumeSetter.h"
#include "game/audio/Music.h"
#include "game/audio/Sonorize2D.h"
#include "game/audio/SoundClipArray.h"
#include "game/progress/PlayerPrefs.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fp::game;
using fp::audio::AudioClip;
using fp::audio::AudioSystem;
using namespace fp::game::test;

// The service fills in its keys when no volume was saved: it takes the levels the mixers start
// with and stores them.
TEST(Sonorize2D, FirstRunWritesTheMixerDefaults) {
  GameAudio g;
  ASSERT_TRUE(Sonorize2D::masterMixer && Sonorize2D::musicMixer);
  EXPECT_TRUE(Sonorize2D::effectsOutput);
  // A fallback of 99 would come back if the key had never been written, so reading 0 proves a
  // stored value and not merely an absent one.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Sonorize2D::masterVolumeKey, 99), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Sonorize2D::effectsVolumeKey, 99), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Sonorize2D::musicVolumeKey, 99), 0);
  EXPECT_FLOAT_EQ(Sonorize2D::defaultEffectsVolume, 0);
}

TEST(Sonorize2D, SavedVolumesAreCappedByTheMixerAndPlayAtTheirLevel) {
  // Built without starting, so the two saved volumes are in place before Start() lets the service
  // read them.
  GameAudio g(false);
  PlayerPrefs::SetFloat(Sonorize2D::masterVolumeKey, -10);
  PlayerPrefs::SetFloat(Sonorize2D::musicVolumeKey, 5);
  g.Start();
  EXPECT_FLOAT_EQ(Sonorize2D::masterVolume(), -10);
  EXPECT_FLOAT_EQ(Sonorize2D::musicVolume(), 0) << "a saved +5 dB is capped at the mixer's 0 dB";
  auto* s = g.world->Spawn<fp::audio::AudioSource>();
  s->clip = Tone(0.5f);
  s->outputAudioMixerGroup = Sonorize2D::masterOutput;
  // The tone is expected in the capture one thirtieth of a second after the present time; the
  // measuring window below counts from there.
  double at = g.world->engine().time().realtimeSinceStartup + 1.0 / 30;
  s->Play();
  g.world->StepSeconds(0.7);
  auto pcm = AudioSystem::Current().TakeCapture();
  // A sine with a peak of 0.5 has an RMS of 0.5 / sqrt(2), about -9.03 dB, and the saved master
  // volume lowers it to -19.03 dB. The window runs from 0.05 to 0.45 s of the 0.5 s tone, so its
  // edges do not disturb the mean.
  EXPECT_NEAR(RmsDb(pcm, at + 0.05, at + 0.45), 20 * std::log10(0.5 / std::sqrt(2.0)) - 10, 0.05);
}

// Mended: a mixer that lacks an exposed volume reads as silence with a warning,
// and the restore skips that volume instead of saving the silence as the
// player's choice.
TEST(Sonorize2D, MissingVolumeParameterReadsMutedAndIsNotRestored) {
  GameAudio g;
  auto* bare = fp::Asset::CreateInstance<fp::audio::AudioMixer>();
  bare->SetName("Bare");
  // For a while below only a raw pointer refers to this mixer, and the flag keeps a sweep of
  // unused assets from taking it.
  bare->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  // The group is there but exposes no parameter, so the mixer builds and only the lookup of
  // "Music.Volume" fails.
  bare->groups = {{"Music", "", 0.0f}};
  ASSERT_TRUE(bare->Build());
  // Holds on to the real mixer, which the last check reads after the service's reference has been
  // replaced.
  fp::Ref<fp::audio::AudioMixer> music = Sonorize2D::musicMixer;
  Sonorize2D::musicMixer = bare;
  EXPECT_FLOAT_EQ(Sonorize2D::musicVolume(), Sonorize2D::mutedVolume);
  EXPECT_TRUE(g.world->log().Contains("No exposed parameter \"Music.Volume\" to read", fp::LogSeverity::Warning));
  Sonorize2D::musicMixer.Reset();
  EXPECT_FLOAT_EQ(Sonorize2D::musicVolume(), Sonorize2D::mutedVolume) << "no mixer at all";

  Sonorize2D::musicMixer = bare;
  // With the key gone, finding it after the restore would mean that the failed read had been
  // saved. The master's -10 shows that the restore still ran, and -7 is a marker that differs from
  // both 0 dB and silence, so overwriting the default would be noticed.
  PlayerPrefs::DeleteKey(Sonorize2D::musicVolumeKey);
  PlayerPrefs::SetFloat(Sonorize2D::masterVolumeKey, -10);
  Sonorize2D::defaultMusicVolume = -7;
  g.world->log().Clear();
  Sonorize2D::RestoreVolumes();
  EXPECT_TRUE(g.world->log().Contains("No exposed parameter \"Music.Volume\" to restore \"Sonorize2D.musicVolume\"",
                                      fp::LogSeverity::Warning));
  EXPECT_FALSE(PlayerPrefs::HasKey(Sonorize2D::musicVolumeKey)) << "no silence saved for the missing volume";
  EXPECT_FLOAT_EQ(Sonorize2D::defaultMusicVolume, -7);
  EXPECT_FLOAT_EQ(Sonorize2D::masterVolume(), -10) << "the volumes that exist are still restored";
  float v = 1;
  ASSERT_TRUE(music->GetFloat("Music.Volume", v));
  EXPECT_FLOAT_EQ(v, 0) << "the real music mixer is untouched";
}

// A repeat of the same clip at the same place is refused with a null source after 0.1 s and
// accepted after 0.2 s, so the limit lies between the two.
TEST(Sonorize2D, SuppressedReplayGivesOneOnset) {
  GameAudio g;
  AudioClip* clip = Tone(1.0f);
  EXPECT_NE(Sonorize2D::Play(clip, fp::Vector2(1, 2), 1.0f), nullptr);
  g.world->StepSeconds(0.1);
  EXPECT_EQ(Sonorize2D::Play(clip, fp::Vector2(1, 2), 1.0f), nullptr);
  EXPECT_TRUE(g.world->log().Contains("Supressing sound \"Tone\""));
  // Long enough for the 1 s tone to end, and for a wrongly accepted repeat to appear in the
  // capture as a second onset.
  g.world->StepSeconds(1.5);
  EXPECT_EQ(Onsets(AudioSystem::Current().TakeCapture()), 1);
  // 0.2 s apart: two onsets.
  AudioSystem::Current().StartCapture();
  Sonorize2D::Play(clip, fp::Vector2(0, 0), 1.0f);
  g.world->StepSeconds(0.2);
  EXPECT_NE(Sonorize2D::Play(clip, fp::Vector2(0, 0), 1.0f), nullptr);
  // Mended: a missing clip is refused instead of failing.
  EXPECT_EQ(Sonorize2D::Play(static_cast<AudioClip*>(nullptr), fp::Vector2(0, 0), 1.0f), nullptr);
}

TEST(Sonorize2D, OneShotsLiveForTheirClipAndDelay) {
  GameAudio g;
  AudioClip* clip = Tone(2.0f);
  EXPECT_EQ(Sonorize2D::Play(std::vector<AudioClip*>{}, fp::Vector3(0), 1, 0, {}), nullptr);
  auto* s = Sonorize2D::Play(clip, fp::Vector3(0, 0, 3), 1.0f, 0.5f, {});
  ASSERT_NE(s, nullptr);
  // The reference turns false once its object is destroyed, so it can still be asked when the raw
  // source pointer no longer may be used.
  fp::Ref<fp::GameObject> go = s->gameObject();
  EXPECT_TRUE(s->outputAudioMixerGroup == Sonorize2D::effectsOutput);
  // The one-shot's life is 2.7 s: at 2.6 s it must still exist, and at 2.8 s it must be gone.
  g.world->StepSeconds(2.6);
  EXPECT_TRUE(go);
  g.world->StepSeconds(0.2);
  EXPECT_FALSE(go) << "kept for 2 + 0.5 + 0.2 s";
  // Mended: with no main camera the title's one-shot plays at the origin.
  auto* t = Sonorize2D::Play(clip, 1.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->transform()->position(), fp::Vector3(0));
}

// World sounds are heard from the level camera, 12 to 20 m away: full level
// within 6 m, then 6 / distance, and no further fading past 15 m.
TEST(Sonorize2D, WorldSoundsFadeOverTheGamesCameraDistances) {
  GameAudio g;
  AudioClip* clip = Tone(0.5f);
  struct Case {
    float distance;
    double dbUnderFull;
  };
  // Worked out, 12 m gives 20 * log10(0.5) = -6.02 dB, and 15 m gives -7.96 dB, which 40 m shares.
  // The 3 m case has to stay first, because its level becomes the reference for the others.
  const Case cases[] = {{3, 0}, {6, 0}, {12, 20 * std::log10(6.0 / 12)}, {15, 20 * std::log10(6.0 / 15)},
                        {40, 20 * std::log10(6.0 / 15)}};
  double full = 0;
  for (const Case& c : cases) {
    // Drops what was captured before, so that FirstSound() finds the start of this case's tone.
    AudioSystem::Current().TakeCapture();
    ASSERT_NE(Sonorize2D::Play(clip, fp::Vector3(0, 0, c.distance), 1.0f, 0.0f, {}), nullptr);
    g.world->StepSeconds(0.7);
    auto pcm = AudioSystem::Current().TakeCapture();
    const double on = FirstSound(pcm);
    const double level = RmsDb(pcm, on + 0.05, on + 0.45);
    if (c.distance == 3) full = level;
    EXPECT_NEAR(level - full, c.dbUnderFull, 0.1) << c.distance << " m";
  }
}

TEST(SoundClipArray, PickStaysInSound) {
  GameAudio g;
  SoundClipArray a;
  AudioClip* x = Tone(0.1f);
  AudioClip* y = Tone(0.1f);
  a.others = {x, y};
  EXPECT_EQ(a.Candidates().size(), 2u);
  a.PlayAtPoint(fp::Vector3(0));
  ASSERT_TRUE(a.sound);
  // The pick is now listed in front of both others, so the clip that was chosen counts twice: 1 +
  // 2 = 3.
  EXPECT_EQ(a.Candidates().size(), 3u);
  EXPECT_EQ(a.Candidates().front(), a.sound.get());
}

// On the test's clock, Pong is due to stop at about 3.1 s but gets the new track at 2 s, and Ping
// is due to stop at about 4.1 s. The final checks at 5 s lie past both times. The clips last 1 s,
// so a source still playing then must be looping.
TEST(Music, CrossFadeTakesTheSnapshotDurationAndReusedSourceKeepsPlaying) {
  GameAudio g;
  Music* m = Music::Instance();
  m->fristTimeDelay = 0.5f;
  AudioClip* a = Tone(1.0f);
  AudioClip* b = Tone(1.0f);
  Music::PlayTrack(a);  // to Pong after the first-time delay
  g.world->StepSeconds(1.0);
  ASSERT_TRUE(m->state);
  EXPECT_TRUE(m->pong->isPlaying());
  Music::PlayTrack(b);  // to Ping; Pong stops 2.1 s later
  g.world->StepSeconds(1.0);
  Music::PlayTrack(a);  // back to Pong before its pending stop: the stop is cancelled
  g.world->StepSeconds(3.0);
  EXPECT_TRUE(m->pong->isPlaying()) << "the reused source's old pending stop did not cut the new track";
  EXPECT_FALSE(m->ping->isPlaying());
  // After the cross-fades the player's music volume must still stand at 0 dB.
  float v = 0;
  Sonorize2D::musicMixer->GetFloat("Music.Volume", v);
  EXPECT_FLOAT_EQ(v, 0);
}

TEST(AudioVolumeSetter, LinearVolumeToDecibels) {
  GameAudio g;
  auto* setter = g.world->Spawn<AudioVolumeSetter>();
  setter->Mixer = Sonorize2D::masterMixer;
  setter->ParameterName = "Effects.Volume";
  setter->Variable = fp::Asset::CreateInstance<FloatVariable>();
  setter->Variable->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  // Half the linear volume is 20 * log10(0.5) = -6.0206 dB. Zero and negative values have no
  // logarithm to use and end at the -80 dB floor.
  for (auto [value, db] : {std::pair{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.0f, -80.0f}, {-1.0f, -80.0f}}) {
    setter->Variable->SetValue(value);
    g.world->Step(1);
    // Starts at a value that no case expects, so a failed read cannot pass for a right one.
    float got = 1;
    Sonorize2D::masterMixer->GetFloat("Effects.Volume", got);
    EXPECT_NEAR(got, db, 1e-3) << value;
  }
}
