// The ambience bed on the game's own "Ambience" asset and mixers: begun with the
// music at a level start, faded in and out, looping, governed by the music
// volume; rendered offline.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/Ambience.h"
#include "game/audio/Music.h"
#include "game/audio/Sonorize2D.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fp::game;
using namespace fp::game::test;
using fp::audio::AudioClip;
using fp::audio::AudioSystem;

TEST(Ambience, ContentBedIsALoopingStreamInTheMusicMixer) {
  GameAudio g;
  Ambience* a = Ambience::Instance();
  ASSERT_TRUE(a->m_Clip);
  EXPECT_TRUE(a->m_Clip->streamed());
  EXPECT_GT(a->m_Clip->length(), 20.0f) << "a short loop is heard repeating";
  EXPECT_EQ(a->output.mixer.get(), Sonorize2D::musicMixer.get());
  EXPECT_EQ(a->output.group, "Ambience");
}

// A level start: the music waits out its first-time delay, the bed does not. It
// rises linearly in gain over its fade-in, loops a clip shorter than the wait,
// and a second level start neither restarts nor re-fades it.
TEST(Ambience, LevelStartBeginsTheBedAtOnceRisingOverItsFadeIn) {
  GameAudio g;
  Ambience* a = Ambience::Instance();
  a->m_Clip = Tone(1.0f, "Bed");
  a->fadeInDuration = 2.0f;
  Music::Instance()->m_Tracks = {Tone(1.0f, "Track")};
  const double t0 = g.now();
  Music::BeginPlay();
  g.world->StepSeconds(3.0);
  fp::audio::AudioSource* bed = a->source.get();
  ASSERT_TRUE(bed && bed->isPlaying());
  Music::BeginPlay();
  g.world->StepSeconds(1.5);
  EXPECT_TRUE(bed->isPlaying()) << "the bed loops its one-second clip";
  EXPECT_FALSE(Music::Instance()->ping->isPlaying() || Music::Instance()->pong->isPlaying())
      << "the music still waits";

  auto pcm = AudioSystem::Current().TakeCapture();
  EXPECT_NEAR(FirstSound(pcm, t0), t0, 0.1) << "heard from the level's first frames";
  const double full = RmsDb(pcm, t0 + 2.5, t0 + 3.0);
  EXPECT_GT(full, -60);
  EXPECT_NEAR(RmsDb(pcm, t0 + 0.95, t0 + 1.05), full - 6.02, 1.0) << "half way in gain after 1 of 2 s";
  EXPECT_NEAR(RmsDb(pcm, t0 + 3.0, t0 + 4.4), full, 0.3) << "the second level start changed nothing";
}

// The intro's fade-out of the music takes the bed along; it stops once silent,
// and the next level start begins it again.
TEST(Ambience, MusicFadeOutTakesTheBedAlongAndALaterStartBringsItBack) {
  GameAudio g;
  Ambience* a = Ambience::Instance();
  a->m_Clip = Tone(1.0f, "Bed");
  a->fadeInDuration = 0.0f;
  a->fadeOutDuration = 2.0f;
  Music::Instance()->m_Tracks.clear();
  Music::BeginPlay();
  g.world->StepSeconds(1.0);
  const double t1 = g.now();
  Music::FadeoutMusic();
  g.world->StepSeconds(2.2);
  EXPECT_FALSE(a->source->isPlaying());
  EXPECT_FALSE(a->playing);
  const double t2 = g.now();
  Music::BeginPlay();
  g.world->StepSeconds(0.5);
  EXPECT_TRUE(a->source->isPlaying());

  auto pcm = AudioSystem::Current().TakeCapture();
  const double full = RmsDb(pcm, t1 - 0.5, t1);
  EXPECT_NEAR(RmsDb(pcm, t1 + 0.95, t1 + 1.05), full - 6.02, 1.0);
  EXPECT_LT(RmsDb(pcm, t1 + 2.1, t2), -100);
  EXPECT_NEAR(RmsDb(pcm, t2 + 0.1, t2 + 0.5), full, 0.3);
}

// The bed plays in the music mixer: the player's music volume silences it, the
// effects volume leaves it alone.
TEST(Ambience, TheMusicVolumeGovernsTheBed) {
  GameAudio g;
  Ambience* a = Ambience::Instance();
  a->m_Clip = Tone(1.0f, "Bed");
  a->fadeInDuration = 0.0f;
  Music::BeginPlay();
  g.world->StepSeconds(0.5);
  const double t1 = g.now();
  Sonorize2D::setEffectsVolume(-80);
  g.world->StepSeconds(0.5);
  const double t2 = g.now();
  Sonorize2D::setMusicVolume(-80);
  g.world->StepSeconds(0.5);

  auto pcm = AudioSystem::Current().TakeCapture();
  const double full = RmsDb(pcm, t1 - 0.3, t1);
  EXPECT_GT(full, -60);
  EXPECT_NEAR(RmsDb(pcm, t1 + 0.1, t2), full, 0.3);
  EXPECT_LT(RmsDb(pcm, t2 + 0.1, t2 + 0.5), -100);
}

// The content's own bed through its loop point: never a silent stretch, and the
// level on either side of the seam is the same (a gap or a jump would be heard
// every half minute).
TEST(Ambience, ContentBedLoopsWithoutGapOrJump) {
  GameAudio g;
  Ambience* a = Ambience::Instance();
  a->fadeInDuration = 0.0f;
  const double length = a->m_Clip->length();
  const double t0 = g.now();
  Music::Instance()->m_Tracks.clear();
  Music::BeginPlay();
  g.world->StepSeconds(length + 1.0);

  auto pcm = AudioSystem::Current().TakeCapture();
  double quietest = 0;
  for (double t = t0 + 0.2; t + 0.05 < t0 + length + 0.9; t += 0.05)
    quietest = std::min(quietest, RmsDb(pcm, t, t + 0.05));
  EXPECT_GT(quietest, -70) << "a silent 50 ms in the bed";
  const double seam = t0 + length;
  EXPECT_NEAR(RmsDb(pcm, seam - 0.3, seam), RmsDb(pcm, seam, seam + 0.3), 3.0);
}
