/*
 * Builds a world of three tiny scenes and records what happens to them, so that tests can check
 * the order and timing of scene changes. The constructor registers the scenes, installs the
 * services and subscribes to the scene callbacks. Stepping the world then drives everything: loads
 * and unloads append to `events`, which the waiting helpers poll between frames.
 */
#include "tests/game/flow/FlowFixtures.h"

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "game/GameTypes.h"
#include "game/flow/TransitionFade.h"

#include <cmath>

namespace fp::game::test {

namespace {
fp::test::WorldOptions Options() {
  // Runs while the constructor's argument is evaluated, so the game types are registered before
  // the world exists.
  RegisterGameTypes();
  return {};
}
}  // namespace

FlowTest::FlowTest() : world(Options()) {
  for (const char* name : {"A", "B", "C"})
    world.AddScene(name, [this, name](fp::Scene) {
      ++builds[name];
      fp::GameObject::Create(std::string(name) + " content");
    });
  fp::AssetDatabase::Install(world.engine());
  input = &fp::InputService::Install(world.engine(), {.settingsResource = ""});
  fp::EventSystem::Install(world.engine());
  fp::AnimationService::Install(world.engine());
  // Through the context, not `world`: the world's shutdown unloads scenes too.
  auto record = [this](std::string what) {
    // Clock and frame number are read inside the callback, so they are those of the event itself.
    events.push_back({std::move(what), fp::Engine::Current().time().realtimeSinceStartup, fp::Time::frameCount()});
  };
  fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
      [record](fp::Scene s, fp::LoadSceneMode) { record("load " + s.name()); }));
  fp::SceneManager::sceneUnloaded().Add(
      fp::Callback<fp::Scene>::Lambda([record](fp::Scene s) { record("unload " + s.name()); }));
}

TransitionFade* FlowTest::MakeFade(float duration) {
  fp::GameObject* root = fp::GameObject::Create("Transition Fade");
  root->SetActive(false);
  root->AddComponent<fp::Canvas>()->SetSortingOrder(1000);
  fp::GameObject* cover = fp::GameObject::CreateChild("Cover", root->transform());
  auto* image = cover->AddComponent<fp::RawImage>();
  image->SetColor({0, 0, 0, 1});
  image->SetEnabled(false);  // the transition enables it
  auto* fade = root->AddComponent<TransitionFade>();
  fade->image = image;
  fade->duration = duration;
  // A quarter of a second of mono sound; at 0.05 radians a sample, one wave takes about 126
  // samples.
  std::vector<float> samples(fp::audio::kMixRate / 4);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(float(i) * 0.05f);
  fade->fadeSound = fp::audio::AudioClip::Create("Whoosh", std::move(samples), 1, fp::audio::kMixRate);
  // Activated last, so the fade first becomes active with its image, duration and sound already
  // set.
  root->SetActive(true);
  return fade;
}

TransitionFade* FlowTest::MakeReadyFade(float duration) {
  TransitionFade* fade = MakeFade(duration);
  // Gives up after 100 frames; the check below then fails the test, but the fade is still
  // returned.
  for (int i = 0; i < 100 && Transition::current() != fade; ++i) world.Step();
  EXPECT_EQ(Transition::current(), fade);
  return fade;
}

double FlowTest::now() { return world.time().realtimeSinceStartup; }

// The small tolerance keeps rounding in the clock from costing an extra frame.
void FlowTest::StepUntil(double realtime) {
  while (now() < realtime - 1e-9) world.Step();
}

bool FlowTest::StepUntilEvent(const std::string& what, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (FindEvent(what)) return true;
    world.Step();
  }
  // Catches an event raised by the last permitted step.
  return FindEvent(what) != nullptr;
}

// Returns the earliest exact match; the pointer lasts only until `events` grows, so don't keep it
// across a step.
const SceneEvent* FlowTest::FindEvent(const std::string& what) const {
  for (const SceneEvent& e : events)
    if (e.what == what) return &e;
  return nullptr;
}

float FlowTest::Alpha(const TransitionFade* fade) { return fade->image->color().a; }

bool FlowTest::CoverShown(const TransitionFade* fade) { return fade->image->gameObject()->activeInHierarchy(); }

bool FlowTest::Loaded(const std::string& scene) const { return fp::SceneManager::GetSceneByName(scene).isLoaded(); }

std::string FlowTest::ActiveScene() const { return fp::SceneManager::GetActiveScene().name(); }

}  // namespace fp::game::test
