/*
 * Checks how scene changes behave with a fade that is not yet ready, ready, disabled or absent.
 * The cases drive Transition::ChangeTo and Reload, step the world frame by frame, and compare the
 * fixture's recorded load and unload events with the cover's alpha and the input gate. A ready
 * fade covers in real time, has the scenes loaded behind it, then uncovers in game time; without a
 * ready fade, ChangeTo loads inside the call. Event and build records pile up over a test, so
 * cases clear them just before the change they measure.
 */
#include "tests/game/flow/FlowFixtures.h"

#include "engine/animation/Tweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "game/flow/Input.h"
#include "game/flow/TransitionFade.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fp::game::test {
namespace {

// One frame in seconds. Waits end on a frame boundary, so time limits below allow a few of these
// as margin.
constexpr double kFrame = 1.0 / 30.0;

TEST_F(FlowTest, BeforeItIsReadyAChangeLoadsAtOnceWithoutCoverOrInputGap) {
  ASSERT_TRUE(world.Start("A"));
  TransitionFade* fade = MakeFade();
  world.StepSeconds(0.4);
  EXPECT_EQ(Transition::current(), nullptr);

  // The list names scenes to load beside the first. A is in neither place, so it goes. The checks
  // that follow run without a step, which shows the loading happened inside the call.
  Transition::ChangeTo("B", {"C"});
  EXPECT_TRUE(Loaded("B"));
  EXPECT_TRUE(Loaded("C"));
  EXPECT_FALSE(Loaded("A"));
  EXPECT_EQ(ActiveScene(), "B");
  EXPECT_FALSE(CoverShown(fade));
  world.Step(2);
  EXPECT_TRUE(Input::enableInput());
  EXPECT_FALSE(CoverShown(fade));

  // Ready 0.5 s of game time after it was enabled; scene changes did not restart the wait.
  world.StepSeconds(0.1 + 2 * kFrame);
  // About 0.63 s have passed since the fade was made (0.4 + 2/30 + 0.1 + 2/30) but only about 0.23
  // s since the change, so a wait restarted by the load would still give null here.
  EXPECT_EQ(Transition::current(), fade);
  EXPECT_EQ(fade->gameObject()->scene(), world.engine().scenes().persistentScene());
}

TEST_F(FlowTest, SceneHandlesChangeByTheirNames) {
  ASSERT_TRUE(world.Start("A"));
  fp::SceneManager::LoadScene("C", fp::LoadSceneMode::Additive);
  builds.clear();
  Transition::ChangeTo(fp::SceneManager::GetSceneByName("C"), {fp::SceneManager::GetSceneByName("A")});
  // Both scenes were already loaded, yet each is built once more: a change makes fresh copies
  // instead of keeping what is there. The scene count of 2 then shows that the old copies are
  // gone.
  EXPECT_EQ(builds["C"], 1);
  EXPECT_EQ(builds["A"], 1);
  EXPECT_EQ(ActiveScene(), "C");
  EXPECT_EQ(fp::SceneManager::sceneCount(), 2);
}

TEST_F(FlowTest, CoveringTakesTheDurationInRealTimeWhilePausedThenScenesLoadAndTheCoverLifts) {
  ASSERT_TRUE(world.Start("A"));
  TransitionFade* fade = MakeReadyFade(2.0f);
  auto* source = fade->GetComponent<fp::audio::AudioSource>();
  ASSERT_NE(source, nullptr);
  events.clear();
  fp::Time::SetTimeScale(0.0f);  // the game is paused when the change begins

  const double t0 = now();
  Transition::ChangeTo("B", {"C"});
  EXPECT_TRUE(CoverShown(fade));
  EXPECT_TRUE(fade->closing);
  // The cover's object is on from the first moment but still fully transparent.
  EXPECT_FLOAT_EQ(fade->value, 0.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip.get(), fade->fadeSound.get());

  StepUntil(t0 + 1.0);
  // Halfway through 2 s the alpha is 0.5. One frame moves it by 1/60, about 0.017, so the
  // tolerance allows a little over two frames.
  EXPECT_NEAR(Alpha(fade), 0.5f, 0.04f);
  EXPECT_TRUE(Loaded("A"));
  StepUntil(t0 + 1.95);
  EXPECT_LT(Alpha(fade), 1.0f);
  // Nothing may load or unload while the old scene can still be seen through the cover.
  EXPECT_TRUE(events.empty());

  ASSERT_TRUE(StepUntilEvent("load C"));
  const SceneEvent* loadB = FindEvent("load B");
  const SceneEvent* loadC = FindEvent("load C");
  ASSERT_NE(loadB, nullptr);
  EXPECT_GE(loadB->realtime, t0 + 2.0 - 1e-6);
  EXPECT_LE(loadB->realtime, t0 + 2.0 + 3 * kFrame);
  ASSERT_NE(FindEvent("unload A"), nullptr);
  EXPECT_LE(loadB->frame, loadC->frame);
  EXPECT_EQ(ActiveScene(), "B");
  EXPECT_TRUE(Loaded("C"));
  EXPECT_FALSE(Loaded("A"));
  // The pause must be lifted by now: the wait before uncovering counts game time and would never
  // end at a scale of 0.
  EXPECT_FLOAT_EQ(fp::Time::timeScale(), 1.0f);

  // Uncovering starts 0.2 s of game time after the (last) load, from full cover.
  const double tL = loadC->realtime;
  EXPECT_FALSE(fade->closing);
  StepUntil(tL + 0.15);
  EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
  EXPECT_TRUE(source->isPlaying());
  StepUntil(tL + 0.2 + 1.0);
  EXPECT_NEAR(Alpha(fade), 0.5f, 0.04f);
  StepUntil(tL + 0.2 + 1.9);
  EXPECT_TRUE(CoverShown(fade));
  StepUntil(tL + 0.2 + 2.0 + 2 * kFrame);
  EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
  EXPECT_FALSE(CoverShown(fade));
  EXPECT_TRUE(Input::enableInput());
  EXPECT_EQ(Transition::current(), fade);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(FlowTest, InputAnswersNothingFromAFrameAfterTheChangeUntilAFrameAfterTheLoad) {
  ASSERT_TRUE(world.Start("A"));
  TransitionFade* fade = MakeReadyFade(0.5f);
  // Key, finger and mouse all have something to report before the change, so an empty answer later
  // can come only from the gate.
  input->state().Press(fp::KeyCode::Space);
  input->state().FingerDown(1, 7, {10, 20}, 1.0f);
  input->state().MoveMouse({30, 40}, {0, 0});
  world.Step();
  auto* events0 = world.engine().GetService<fp::EventSystem>();
  ASSERT_NE(events0, nullptr);

  auto expectLive = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(Input::enableInput());
    EXPECT_TRUE(events0->enabled());
    EXPECT_TRUE(Input::GetKey(fp::KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, fp::Vector2(10, 20));
    EXPECT_EQ(Input::mousePosition(), fp::Vector2(30, 40));
  };
  auto expectDead = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(Input::enableInput());
    // The event system is switched off together with the gate, since it would otherwise still pass
    // input on to the UI.
    EXPECT_FALSE(events0->enabled());
    EXPECT_FALSE(Input::GetKey(fp::KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_EQ(Input::mousePosition(), fp::Vector2(0, 0));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    try {
      Input::GetTouch(0);
      ADD_FAILURE() << "a touch was given while input is off";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Input is disabled touchCount is 0");
    }
    // Capabilities still answer.
    EXPECT_EQ(Input::touchSupported(), fp::Input::touchSupported());
    EXPECT_EQ(Input::mousePresent(), fp::Input::mousePresent());
    // The device layer itself still sees everything.
    EXPECT_TRUE(fp::Input::GetKey(fp::KeyCode::Space));
  };

  expectLive("before the change");
  events.clear();
  Transition::ChangeTo("B");
  expectLive("in the frame of the change");
  world.Step();
  expectDead("one frame after the change");

  ASSERT_TRUE(StepUntilEvent("load B"));
  expectDead("at the end of the frame that loaded the scene");
  world.Step();
  expectLive("one frame after the load");
  EXPECT_TRUE(CoverShown(fade));  // still uncovering
}

TEST_F(FlowTest, ReloadWithSeveralScenesUnloadsReloadsAndMakesTheFirstActive) {
  ASSERT_TRUE(world.Start("A"));
  fp::SceneManager::LoadScene("B", fp::LoadSceneMode::Additive);
  ASSERT_EQ(ActiveScene(), "A");
  TransitionFade* fade = MakeReadyFade(0.5f);
  float tweened = 0;
  // A ten-second tween cannot end by itself here, and no frame runs before the count is read
  // again, so a count of 0 means Reload itself stopped it.
  fp::Tweens::To([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 10.0f);
  ASSERT_EQ(fp::Tweens::activeCount(), 1);
  events.clear();
  builds.clear();

  Transition::Reload();
  EXPECT_EQ(fp::Tweens::activeCount(), 0);
  EXPECT_TRUE(CoverShown(fade));
  ASSERT_TRUE(StepUntilEvent("load A"));
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].what, "unload A");
  EXPECT_EQ(events.back().what, "load A");
  EXPECT_LT(events[0].frame, events.back().frame);  // each step awaited
  EXPECT_EQ(builds["A"], 1);
  world.Step(2);
  EXPECT_EQ(ActiveScene(), "A");
  EXPECT_TRUE(Loaded("A"));

  // Wait 0.2 s, uncover 0.5 s, and three frames of margin.
  StepUntil(now() + 0.2 + 0.5 + 3 * kFrame);
  EXPECT_FALSE(CoverShown(fade));
  EXPECT_TRUE(Input::enableInput());

  // The reload was used up: the next change loads its own scene.
  Transition::ChangeTo("C");
  ASSERT_TRUE(StepUntilEvent("load C"));
  EXPECT_EQ(ActiveScene(), "C");
}

TEST_F(FlowTest, ReloadWithoutATransitionReloadsTheActiveSceneOnTheGlobalRunner) {
  ASSERT_TRUE(world.Start("A"));
  builds.clear();
  Transition::Reload();
  EXPECT_EQ(builds["A"], 0);  // awaited, not immediate
  world.Step(3);
  EXPECT_EQ(builds["A"], 1);
  EXPECT_EQ(ActiveScene(), "A");
  EXPECT_TRUE(Input::enableInput());
}

TEST_F(FlowTest, UnknownScenesAreRefusedBeforeTheScreenIsCovered) {
  ASSERT_TRUE(world.Start("A"));
  TransitionFade* fade = MakeFade(0.5f);
  struct Case {
    std::string scene;
    std::vector<std::string> others;
  };
  // The bad name comes as the main scene, as the sole companion, and after a valid companion; the
  // last case is an empty name. The whole request has to be checked before any part of it starts.
  const Case cases[] = {{"Nope", {}}, {"B", {"Nope"}}, {"B", {"C", "Nope"}}, {"", {}}};
  // Both routes are tried: the immediate load while the fade is not ready, and the covered change
  // once it is.
  for (bool ready : {false, true}) {
    if (ready) {
      // The limit of 100 frames, a little over 3 s, keeps a fade that never gets ready from
      // hanging the test; the assertion then reports it.
      for (int i = 0; i < 100 && Transition::current() != fade; ++i) world.Step();
      ASSERT_EQ(Transition::current(), fade);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE((ready ? "ready: " : "not ready: ") + c.scene);
      world.log().Clear();
      builds.clear();
      Transition::ChangeTo(c.scene, c.others);
      EXPECT_TRUE(world.log().Contains("is not in the build list: the change to", fp::LogSeverity::Error));
      EXPECT_FALSE(CoverShown(fade));
      // The gate closes a frame after an accepted change, so looking at once would miss a refusal
      // that still shut off input.
      world.Step(3);
      EXPECT_TRUE(Input::enableInput());
      EXPECT_TRUE(world.engine().GetService<fp::EventSystem>()->enabled());
      EXPECT_FALSE(CoverShown(fade));
      EXPECT_TRUE(builds.empty());
      EXPECT_EQ(ActiveScene(), "A");
    }
  }
  // The transition still works afterwards.
  Transition::ChangeTo("B");
  EXPECT_TRUE(CoverShown(fade));
  EXPECT_TRUE(StepUntilEvent("load B"));
}

TEST_F(FlowTest, ADisabledTransitionIsNotCurrentAndIgnoresSceneLoads) {
  ASSERT_TRUE(world.Start("A"));
  TransitionFade* fade = MakeFade(0.5f);
  world.StepSeconds(0.2);
  fade->SetEnabled(false);  // before it became ready
  world.StepSeconds(1.0);
  EXPECT_EQ(Transition::current(), nullptr);

  fade->SetEnabled(true);
  // Enabling starts the wait afresh. Were the earlier 0.2 s counted, the total would be 0.6 s and
  // the fade would already be current.
  world.StepSeconds(0.4);
  EXPECT_EQ(Transition::current(), nullptr);
  world.StepSeconds(0.1 + 2 * kFrame);
  EXPECT_EQ(Transition::current(), fade);

  fade->SetEnabled(false);
  EXPECT_EQ(Transition::current(), nullptr);
  builds.clear();
  Transition::ChangeTo("B");
  EXPECT_EQ(builds["B"], 1);  // at once
  // Ten frames are about 0.33 s, longer than the 0.2 s between a load and the start of uncovering,
  // so a hook still in place would have shown itself.
  world.Step(10);
  EXPECT_FLOAT_EQ(fade->value, 0.0f);  // its scene-load hook is gone
  EXPECT_FALSE(CoverShown(fade));
}

}  // namespace
}  // namespace fp::game::test
