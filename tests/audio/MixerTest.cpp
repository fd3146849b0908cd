// What the mixer plays, rendered offline on the virtual clock and measured.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fp::audio;
using namespace fp::audio::test;

namespace {

// Each test builds its own world, and the order in the constructor matters: types are registered
// before the scene starts, and the system pointer is fetched after Start. Because capture begins
// before the first step, a time read from now() is also an offset in seconds into the buffer that
// TakeCapture returns.
struct AudioWorld {
  fp::test::TestWorld world;
  AudioSystem* audio = nullptr;
  AudioWorld() {
    RegisterAudioEngineTypes();
    world.AddScene("S");
    world.Start();
    audio = &AudioSystem::Current();
    audio->StartCapture();  // capture index 0 is audio-clock time 0
  }
  double now() { return world.engine().time().realtimeSinceStartup; }
  // Spawns a fresh object for each call and leaves it silent, so a test can set pitch, loop or
  // distance before it calls Play. The default group is an empty one, which means no mixer is
  // involved.
  AudioSource* Source(AudioClip* clip, AudioMixerGroup out = {}) {
    auto* s = world.Spawn<AudioSource>("Source");
    s->clip = clip;
    s->outputAudioMixerGroup = out;
    return s;
  }
};

}  // namespace

// Three voices play one after another, each a 0.5 s tone inside a 1 s step, so no window holds two
// of them. Measuring from 0.1 to 0.4 s after each call keeps the start and the end of the tone out
// of the result.
TEST(AudioMixer, GroupVolumesMultiplyDownTheTree) {
  AudioWorld w;
  AudioMixer* m = MakeMixer("Mixer", {{"Master", "", 0}, {"Effects", "Master", 0}});
  ASSERT_TRUE(m->SetFloat("Effects.Volume", -10));
  AudioClip* tone = Tone("tone", 0.5f);
  w.Source(tone, m->FindGroup("Master"))->Play();
  w.world.StepSeconds(1.0);
  double second = w.now();
  w.Source(tone, m->FindGroup("Effects"))->Play();
  w.world.StepSeconds(1.0);
  // Gains in decibels add along the path to the root: Effects alone gives 0 - 10 = -10 dB, and
  // with Master lowered the third voice gets -6 - 10 = -16 dB.
  m->SetFloat("Master.Volume", -6);
  double third = w.now();
  w.Source(tone, m->FindGroup("Effects"))->Play();
  w.world.StepSeconds(1.0);
  auto pcm = w.audio->TakeCapture();
  const double full = RmsDb(pcm, 0.1, 0.4);
  // The RMS of a sine with peak 0.5 is 0.5 / sqrt(2) = 0.354, or about -9.03 dB. Checking the
  // absolute level here lets the later checks be relative to it.
  EXPECT_NEAR(full, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
  EXPECT_NEAR(RmsDb(pcm, second + 0.1, second + 0.4) - full, -10.0, 0.05);
  EXPECT_NEAR(RmsDb(pcm, third + 0.1, third + 0.4) - full, -16.0, 0.05);
  EXPECT_NEAR(RmsDb(pcm, 0.1, 0.4, 1), full, 0.01) << "a 2D mono clip plays on both channels";
}

TEST(AudioMixer, ParametersSetByCodeOverrideSnapshotsUntilCleared) {
  AudioWorld w;
  AudioMixer* m = MakeMixer("Mixer", {{"Master", "", 0}}, {{"loud", {{"Master", 0}}}, {"quiet", {{"Master", -20}}}});
  float v = 1;
  EXPECT_FALSE(m->GetFloat("Nope.Volume", v));
  EXPECT_FALSE(m->SetFloat("Nope.Volume", 3));
  m->SetFloat("Master.Volume", -3);
  // The snapshot takes effect at once but stays hidden under the value set by code, so the read
  // below still gives -3. Clearing that value uncovers the snapshot's -20, not the group's initial
  // 0.
  m->FindSnapshot("quiet").TransitionTo(0);
  ASSERT_TRUE(m->GetFloat("Master.Volume", v));
  EXPECT_FLOAT_EQ(v, -3);
  m->ClearFloat("Master.Volume");
  m->GetFloat("Master.Volume", v);
  EXPECT_FLOAT_EQ(v, -20);
  // Looking up an unknown name still yields an object that can be called; the failure shows in the
  // result of TransitionTo.
  EXPECT_FALSE(m->FindSnapshot("missing").TransitionTo(1));
}

// The second mixer's root feeds a group of the first, so the levels of both apply: -9.03 dB for
// the tone and -6 dB for Music give about -15 dB while Master is at 0.
TEST(AudioMixer, MixerRoutedIntoAnotherFollowsItsGroup) {
  AudioWorld w;
  AudioMixer* master = MakeMixer("Mixer", {{"Master", "", 0}});
  AudioMixer* music = MakeMixer("Music", {{"Music", "", -6}});
  music->output = AudioMixerGroup(master, "Master");
  w.Source(Tone("tone", 0.5f), music->FindGroup("Music"))->Play();
  w.world.StepSeconds(0.6);
  master->SetFloat("Master.Volume", kSilenceDb);
  double muted = w.now();
  w.Source(Tone("tone", 0.5f), music->FindGroup("Music"))->Play();
  w.world.StepSeconds(0.6);
  auto pcm = w.audio->TakeCapture();
  EXPECT_NEAR(RmsDb(pcm, 0.1, 0.4), 20 * std::log10(0.5 / std::sqrt(2.0)) - 6, 0.05);
  // A plain gain of -80 dB would leave about -95 dB here, so the limit of -150 demands that the
  // lowest level is treated as a gain of zero.
  EXPECT_LT(RmsDb(pcm, muted + 0.1, muted + 0.4), -150) << "-80 dB on the master silences the routed mixer";
}

TEST(AudioMixer, SnapshotTransitionTakesItsDuration) {
  AudioWorld w;
  AudioMixer* m = MakeMixer("Music", {{"Master", "", 0}, {"Ping", "Master", 0}, {"Pong", "Master", 0}},
                            {{"left", {{"Ping", 0}, {"Pong", -80}}}, {"right", {{"Ping", -80}, {"Pong", 0}}}});
  // The 6 s tone outlasts the 3.5 s that are rendered, so silence at the end can come only from
  // the fade and not from the clip running out.
  auto* ping = w.Source(Tone("tone", 6.0f), m->FindGroup("Ping"));
  ping->Play();
  w.world.StepSeconds(0.5);
  double start = w.now();
  m->FindSnapshot("right").TransitionTo(2.0f);
  w.world.StepSeconds(3.0);
  auto pcm = w.audio->TakeCapture();
  const double full = RmsDb(pcm, 0.1, 0.4);
  // Linear in gain: half-way is half the amplitude.
  EXPECT_NEAR(RmsDb(pcm, start + 0.98, start + 1.02) - full, -6.02, 0.5);
  // At 1.85 to 1.9 s of 2 s the linear gain is 0.075 to 0.05, about -22 to -26 dB. A fade that was
  // linear in decibels would already be near -74 dB and fail here.
  EXPECT_GT(RmsDb(pcm, start + 1.85, start + 1.9) - full, -40) << "still fading before the duration";
  EXPECT_LT(RmsDb(pcm, start + 2.1, start + 2.5), -150) << "silent once the duration has passed";
}

// One start is relative to the call and the other is an absolute time on the audio clock. The
// onsets are held to 1.5 samples, so a start rounded to a frame or a mix block would fail.
TEST(AudioSource, DelayedAndScheduledStartsBeginOnTheAudioClock) {
  AudioWorld w;
  AudioClip* tone = Tone("tone", 0.3f);
  w.world.Step(3);
  double at = w.now();
  auto* s = w.Source(tone);
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->isPlaying());
  w.world.StepSeconds(0.2);
  EXPECT_TRUE(s->isPlaying()) << "a pending start counts as playing";
  auto* t = w.Source(tone);
  // Called at about 0.3 s, yet it sounds at 2.0 s, not at 2.3 s.
  t->PlayScheduled(2.0);
  w.world.StepSeconds(2.5);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(t->isPlaying());
  auto pcm = w.audio->TakeCapture();
  // A call between frames belongs to the next frame.
  EXPECT_NEAR(Onset(pcm), at + 1.0 / 30 + 0.5, 1.5 / kMixRate);
  // The first tone is over by about at + 0.83, so searching from at + 0.9 finds the second onset.
  EXPECT_NEAR(Onset(pcm, 1e-3f, at + 0.9), 2.0, 1.5 / kMixRate);
}

// The clip loops, so a voice that Stop or Destroy failed to end would go on sounding into the
// measured windows.
TEST(AudioSource, StopEndsThePendingOrPlayingVoice) {
  AudioWorld w;
  auto* s = w.Source(Tone("tone", 2.0f));
  s->loop = true;
  s->PlayDelayed(0.3f);
  w.world.Step(1);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  w.world.StepSeconds(0.5);
  s->Play();
  w.world.StepSeconds(0.5);
  fp::Object::Destroy(s->gameObject());
  w.world.StepSeconds(0.5);
  EXPECT_EQ(w.audio->activeVoices(), 0);
  auto pcm = w.audio->TakeCapture();
  // Without the Stop the delayed voice would be heard from about 0.33 s. The window closes at 0.55
  // s because the later Play, called at about 0.53 s, begins with the next frame at about 0.57 s.
  EXPECT_LT(RmsDb(pcm, 0.0, 0.55), -150) << "a stopped delayed start never sounds";
  EXPECT_LT(RmsDb(pcm, 1.2, 1.5), -150) << "destroying the source stops it";
}

// One row of the rolloff table below.
struct DistanceCase {
  float distance;
  double expectedDb;  // relative to the source at its min distance
};

TEST(AudioSource, ThreeDimensionalRolloffBetweenMinAndMaxDistance) {
  const DistanceCase cases[] = {
      {3.0f, 0.0},                               // within min: full volume
      {6.0f, 0.0},                               // at min
      {10.0f, 20 * std::log10(6.0 / 10.0)},      // inverse distance
      {15.0f, 20 * std::log10(6.0 / 15.0)},      // at max: -7.96 dB
      {40.0f, 20 * std::log10(6.0 / 15.0)},      // no further fading beyond max
  };
  AudioWorld w;
  auto* cam = fp::GameObject::Create("Camera");
  cam->AddComponent<AudioListener>();
  cam->transform()->SetPosition({1, 2, 3});
  AudioClip* tone = Tone("tone", 0.4f);
  std::vector<double> starts;
  // The sources play in turn, a 0.4 s tone in each 0.6 s step, and each start time is kept so its
  // level can be measured on its own.
  for (const DistanceCase& c : cases) {
    auto* s = w.Source(tone);
    s->spatialBlend = 1;
    s->minDistance = 6;
    s->maxDistance = 15;
    s->transform()->SetPosition(fp::Vector3(1, 2, 3) + fp::Vector3(0, 0, c.distance));  // straight ahead: no pan
    starts.push_back(w.now());
    s->Play();
    w.world.StepSeconds(0.6);
  }
  auto pcm = w.audio->TakeCapture();
  // Row 1 sits exactly at the min distance of 6 and serves as the zero point. Relative to it, 10 m
  // gives 20 * log10(0.6) = -4.44 dB, and 40 m gives the same -7.96 dB as 15 m.
  const double reference = RmsDb(pcm, starts[1] + 0.1, starts[1] + 0.3);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(RmsDb(pcm, starts[i] + 0.1, starts[i] + 0.3) - reference, cases[i].expectedDb, 0.05)
        << "at " << cases[i].distance << " m";
}

TEST(AudioSource, ThreeDimensionalSourceOnTheRightPansRight) {
  AudioWorld w;
  auto* s = w.Source(Tone("tone", 0.4f));
  s->spatialBlend = 1;
  // At 3 m the source is inside the min distance, so distance takes nothing off and the level
  // depends on panning alone: nothing on the left, the full -9.03 dB on the right.
  s->minDistance = 5;
  s->transform()->SetPosition({3, 0, 0});  // no listener and no camera: the origin, facing +Z
  s->Play();
  w.world.StepSeconds(0.5);
  auto pcm = w.audio->TakeCapture();
  EXPECT_LT(RmsDb(pcm, 0.1, 0.3, 0), -150);
  EXPECT_NEAR(RmsDb(pcm, 0.1, 0.3, 1), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
}

TEST(AudioSource, PitchAndLoopChangeWhatIsPlayed) {
  AudioWorld w;
  auto* s = w.Source(Tone("tone", 0.5f));
  // Double speed turns the 0.5 s clip into 0.25 s of sound, hence a window that ends at 0.24 s and
  // one that starts at 0.26 s. The second source begins only after both have passed.
  s->pitch = 2.0f;
  s->Play();
  w.world.StepSeconds(0.5);
  auto* l = w.Source(Tone("tone", 0.25f));
  double at = w.now();
  l->loop = true;
  l->Play();
  w.world.StepSeconds(1.0);
  EXPECT_TRUE(l->isPlaying());
  auto pcm = w.audio->TakeCapture();
  const double began = Onset(pcm);
  EXPECT_GT(RmsDb(pcm, began + 0.2, began + 0.24), -10);
  EXPECT_LT(RmsDb(pcm, began + 0.26, began + 0.45), -150) << "twice the speed: half the length";
  // The clip lasts 0.25 s, so this window falls in its third and fourth pass.
  EXPECT_GT(RmsDb(pcm, at + 0.6, at + 0.9), -10) << "a looping clip keeps sounding";
}
