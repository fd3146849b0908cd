/*
 * Checks three engine services: start-up hooks, the game clocks and the Action event type. Each
 * test starts a world with a scene, then drives it frame by frame, so times and call counts can be
 * stated exactly. Two small behaviours observe the engine from inside, one counting fixed steps
 * and one counting event calls. Within a test the state carries on from block to block, so the
 * later totals include the earlier calls.
 */
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

#include "engine/core/Action.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace fp;
using fp::test::TestWorld;

namespace {

// Reads deltaTime from inside the fixed callback, where it must give the length of a fixed step
// (0.02) and not that of the frame (0.1).
class FixedCounter : public Behaviour {
  FP_OBJECT(FixedCounter, Behaviour)
public:
  int fixedSteps = 0;
  float fixedDelta = 0;

protected:
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = Time::deltaTime();
  }
};

class Listener : public Behaviour {
  FP_OBJECT(Listener, Behaviour)
public:
  int calls = 0;
  void OnRaised() { ++calls; }
};

}  // namespace

// Hooks are registered out of order on purpose: the phase decides first, then the slot within it.
// The second "scene" comes from the explicit LoadScene, which must not run the hooks after the
// first load again.
TEST(StartupHooks, RunOnceEachInSlotOrderAroundTheFirstLoad) {
  TestWorld world;
  std::vector<std::string> order;
  world.AddScene("Intro", [&](Scene) { order.push_back("scene"); });
  StartupHooks& hooks = world.engine().startup();
  hooks.Register(StartupPhase::AfterFirstSceneLoad, startup::kNews, "news", [&] { order.push_back("news"); });
  hooks.Register(StartupPhase::BeforeFirstSceneLoad, startup::kPackageData, "packages",
                 [&] { order.push_back("packages"); });
  // Throws after noting its turn, to show that a failing hook is logged and the next one,
  // "packages", still runs.
  hooks.Register(StartupPhase::BeforeFirstSceneLoad, startup::kSoundMixers, "mixers", [&] {
    order.push_back("mixers");
    throw std::runtime_error("no mixer");
  });
  hooks.Register(StartupPhase::AfterFirstSceneLoad, startup::kSoundVolumes, "volumes",
                 [&] { order.push_back("volumes"); });
  ASSERT_TRUE(world.Start());
  ASSERT_TRUE(SceneManager::LoadScene("Intro"));
  world.Step(2);
  // Running a finished phase again must add nothing to the order.
  hooks.Run(StartupPhase::BeforeFirstSceneLoad);
  EXPECT_EQ(order, (std::vector<std::string>{"mixers", "packages", "scene", "volumes", "news", "scene"}));
  EXPECT_TRUE(world.log().Contains("Exception in start-up hook \"mixers\": no mixer", LogSeverity::Error));
}

TEST(Time, ScaledAndUnscaledClocksFixedStepsAndTheDeltaCap) {
  fp::test::WorldOptions options;
  options.fixedDt = 0.1;
  TestWorld world(options);
  world.AddScene("L");
  ASSERT_TRUE(world.Start());
  auto* counter = world.Spawn<FixedCounter>();
  world.Step(10);  // 1 s of game time at 0.02 s per fixed step
  EXPECT_EQ(counter->fixedSteps, 50);
  EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_EQ(Time::frameCount(), 10);

  Time::SetTimeScale(0.5f);
  // Ten frames of 0.1 s at half speed are 0.5 s of game time, or 25 more fixed steps: 50 + 25 =
  // 75. The unscaled clocks advance by the full second.
  world.Step(10);
  EXPECT_NEAR(Time::time(), 1.5, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-5);
  EXPECT_EQ(counter->fixedSteps, 75);

  // At scale zero game time stands still and no fixed step is due, while the unscaled delta keeps
  // the frame's 0.1 s.
  Time::SetTimeScale(0);
  world.Step(5);
  EXPECT_EQ(counter->fixedSteps, 75);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);

  // A long stall counts as at most a third of a second of game time.
  Time::SetTimeScale(1);
  static_cast<VirtualClock&>(world.engine().clock()).Advance(5.0);
  world.Step();
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-5);
}

TEST(Action, CopyOnWriteDuplicatesAndIdentity) {
  TestWorld world;
  world.AddScene("L");
  ASSERT_TRUE(world.Start());
  Listener* a = world.Spawn<Listener>("A");
  Listener* b = world.Spawn<Listener>("B");
  Action<> event;
  event.Add(a, &Listener::OnRaised);
  event.Add(a, &Listener::OnRaised);  // duplicates are called twice
  event.Add(b, &Listener::OnRaised);
  event.Invoke();
  EXPECT_EQ(a->calls, 2);
  // Removes one of the two equal entries, not both, so the next Invoke raises a's count from 2 to
  // 3.
  EXPECT_TRUE(event.Remove(Callback<>::Bind(a, &Listener::OnRaised)));  // an equal, freshly made callback
  event.Invoke();
  EXPECT_EQ(a->calls, 3);

  // Changes made during an invocation apply to the next one.
  int late = 0;
  auto lateCb = Callback<>::Lambda([&] { ++late; });
  // This handler stays registered, so the second Invoke below runs it again and adds lateCb once
  // more. That copy would first be called in a third round, which is why late is 1 and not 2.
  event.Add(Callback<>::Lambda([&] {
    event.Remove(b, &Listener::OnRaised);
    event.Add(lateCb);
  }));
  event.Invoke();
  EXPECT_EQ(b->calls, 3);  // removed during the raise, still called in it
  EXPECT_EQ(late, 0);
  event.Invoke();
  EXPECT_EQ(b->calls, 3);
  EXPECT_EQ(late, 1);

  // A destroyed target is skipped instead of being called through a dangling pointer.
  Object::DestroyImmediate(a->gameObject());
  world.Step();
  EXPECT_NO_THROW(event.Invoke());

  // Errors stop the invocation and reach the caller.
  Action<int> failing;
  int after = 0;
  failing.Add(Callback<int>::Lambda([](int) { throw std::runtime_error("x"); }));
  failing.Add(Callback<int>::Lambda([&](int) { ++after; }));
  EXPECT_THROW(failing.Invoke(1), std::runtime_error);
  EXPECT_EQ(after, 0);
}
