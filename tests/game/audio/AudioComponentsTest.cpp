// The small audio components: the jukebox, the lifecycle sounds and the
// parameter setter, on the game's own mixers.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioParameterSetter.h"
#include "game/audio/Music.h"
#include "game/audio/Sonorize2D.h"
#include "game/audio/SonorizeGameObjectLife.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

using namespace fp::game;
using namespace fp::game::test;
using fp::audio::AudioClip;
using fp::audio::AudioSource;
using fp::audio::AudioSystem;

namespace {

// The one-shot emitters alive now, by clip name.
std::map<std::string, std::vector<AudioSource*>> Emitters() {
  std::map<std::string, std::vector<AudioSource*>> out;
  for (AudioSource* s : fp::FindObjectsOfType<AudioSource>())
    if (s->clip) out[s->clip->name()].push_back(s);
  return out;
}

}  // namespace

TEST(SimpleJukebox, RepeatsARandomSoundWhileEnabled) {
  GameAudio g;
  fp::GameObject* go = fp::GameObject::Create("Jukebox");
  go->SetActive(false);
  auto* jukebox = go->AddComponent<SimpleJukebox>();
  AudioClip* a = Tone(0.1f, "A");
  AudioClip* b = Tone(0.1f, "B");
  jukebox->m_Sounds = {a, b};
  jukebox->m_SoundsVolume = 0.5f;
  ASSERT_FLOAT_EQ(jukebox->m_TimeBetweenSounds, 0.5f);
  const double t0 = g.now();
  go->SetActive(true);  // sounds at 0, 0.5, 1.0 and 1.5 s
  auto emitters = Emitters();
  ASSERT_EQ(emitters["A"].size() + emitters["B"].size(), 1u) << "the first sound plays when enabled";
  AudioSource* first = (emitters["A"].empty() ? emitters["B"] : emitters["A"]).front();
  EXPECT_FLOAT_EQ(first->volume, 0.5f);
  EXPECT_TRUE(first->outputAudioMixerGroup == Sonorize2D::effectsOutput);
  g.world->StepSeconds(1.9);
  jukebox->SetEnabled(false);
  g.world->StepSeconds(1.5);
  auto pcm = AudioSystem::Current().TakeCapture();
  EXPECT_EQ(Onsets(pcm), 4);
  EXPECT_LT(RmsDb(pcm, t0 + 2.0, t0 + 3.4), -100) << "nothing while disabled";
  // Volume 0.5 into "Effects" (0 dB), at the listener (the origin); it starts
  // at the next frame's time.
  EXPECT_NEAR(RmsDb(pcm, t0 + 0.05, t0 + 0.12), 20 * std::log10(0.5 / std::sqrt(2.0)) - 6.02, 0.5);
}

TEST(SonorizeGameObjectLife, LifecycleMomentsPlayTheirClipAtTheObject) {
  GameAudio g;
  fp::GameObject* go = fp::GameObject::Create("Sonorized");
  go->SetActive(false);
  go->transform()->SetPosition({2, 3, 4});
  auto* life = go->AddComponent<SonorizeGameObjectLife>();
  life->monoAwakened = Tone(2.0f, "Awake");
  life->monoEnabled = Tone(2.0f, "Enable");
  life->monoStarted = Tone(2.0f, "Start");
  life->monoDisabled = Tone(2.0f, "Disable");
  life->monoDestroyed = Tone(2.0f, "Destroy");
  using Moment = std::vector<std::string>;
  auto heard = [] {
    Moment names;
    for (auto& [name, sources] : Emitters())
      for (AudioSource* s : sources) {
        names.push_back(name);
        EXPECT_EQ(s->transform()->position(), fp::Vector3(2, 3, 4)) << name;
        EXPECT_EQ(s->spatialBlend, 1.0f) << name;
        EXPECT_TRUE(s->isPlaying()) << name;
      }
    return names;
  };
  go->SetActive(true);
  EXPECT_EQ(heard(), (Moment{"Awake", "Enable"}));
  g.world->Step(1);
  EXPECT_EQ(heard(), (Moment{"Awake", "Enable", "Start"}));
  go->SetActive(false);
  EXPECT_EQ(heard(), (Moment{"Awake", "Disable", "Enable", "Start"}));
  fp::Object::Destroy(go);
  g.world->Step(1);
  EXPECT_EQ(heard(), (Moment{"Awake", "Destroy", "Disable", "Enable", "Start"}));
}

TEST(AudioParameterSetter, CurveAtTheClampedInverseInterpolation) {
  GameAudio g;
  auto* setter = g.world->Spawn<AudioParameterSetter>();
  setter->Mixer = Sonorize2D::masterMixer;
  setter->ParameterName = "Effects.Volume";
  setter->Variable = fp::Asset::CreateInstance<FloatVariable>();
  setter->Variable->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  setter->Curve = fp::AnimationCurve::Linear(0, -80, 1, -10);
  struct Case {
    float min, max, value, db;
  };
  for (Case c : {Case{0, 1, 2, -10}, {0, 1, 1, -10}, {0, 1, 0.5f, -45}, {0, 1, 0, -80}, {0, 1, -3, -80},
                 {2, 4, 3, -45}, {1, 0, 0.25f, -27.5f}, {5, 5, 9, -80}}) {
    SCOPED_TRACE(::testing::Message() << "min " << c.min << " max " << c.max << " value " << c.value);
    setter->Min = FloatReference(c.min);
    setter->Max = FloatReference(c.max);
    setter->Variable->SetValue(c.value);
    g.world->Step(1);
    float got = 1;
    ASSERT_TRUE(Sonorize2D::masterMixer->GetFloat("Effects.Volume", got));
    EXPECT_NEAR(got, c.db, 1e-4);
  }
}

// The curve as content writes it, bent: fast from -80 dB to -20 dB over the first
// quarter, then slowly up to 0 dB. Keys with flat slopes, so each segment's
// midpoint is the mean of its keys. Without content the curve is t itself.
TEST(AudioParameterSetter, NonLinearAuthoredCurve) {
  GameAudio g;
  auto* setter = g.world->Spawn<AudioParameterSetter>();
  EXPECT_FLOAT_EQ(setter->Evaluate(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(setter->Evaluate(7), 1);
  setter->Mixer = Sonorize2D::masterMixer;
  setter->ParameterName = "Effects.Volume";
  setter->Variable = fp::Asset::CreateInstance<FloatVariable>();
  setter->Variable->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  fp::LoadContext ctx("AudioParameterSetter fields", nullptr);
  ASSERT_TRUE(fp::ReadFields(setter, nlohmann::json::parse(R"({
      "Min": {"ConstantValue": 10}, "Max": {"ConstantValue": 20},
      "Curve": {"keys": [[0, -80], [0.25, -20], [1, 0]]}})"), ctx));
  struct Case {
    float value, db;
  };
  for (Case c : {Case{10, -80}, {11.25f, -50}, {12.5f, -20}, {16.25f, -10}, {20, 0}, {35, 0}, {-4, -80}}) {
    SCOPED_TRACE(c.value);
    setter->Variable->SetValue(c.value);
    g.world->Step(1);
    float got = 1;
    ASSERT_TRUE(Sonorize2D::masterMixer->GetFloat("Effects.Volume", got));
    EXPECT_NEAR(got, c.db, 1e-3);
  }
}
