// The director's clock: play on awake, game-time advance (halted by a time scale
// of 0), pause/stop/play, what each wrap mode does at the end, and a disabled
// director standing still.

#include "engine/core/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

constexpr double kDt = 0.1;

struct DirectorWorld {
  TestWorld world{[] {
    WorldOptions o;
    o.fixedDt = kDt;
    return o;
  }()};
  DirectorWorld() {
    world.AddScene("S");
    world.Start();
  }
  // A director on a new inactive object, configured, then activated (so Awake
  // and the first enable see the configuration, as for a loaded scene).
  PlayableDirector* Make(double duration, bool playOnAwake = true, DirectorWrapMode mode = DirectorWrapMode::Hold,
                         double initial = 0) {
    GameObject* go = GameObject::Create("Intro");
    go->SetActive(false);
    auto* d = go->AddComponent<PlayableDirector>();
    d->SetDuration(duration);
    d->SetPlayOnAwake(playOnAwake);
    d->SetExtrapolationMode(mode);
    d->SetInitialTime(initial);
    go->SetActive(true);
    return d;
  }
};

TEST(PlayableDirector, PlaysOnAwakeAndAdvancesByScaledGameTime) {
  DirectorWorld w;
  PlayableDirector* d = w.Make(10);
  EXPECT_EQ(d->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
  w.world.Step(10);
  EXPECT_NEAR(d->time(), 1.0, 1e-6);

  Time::SetTimeScale(0.5f);
  w.world.Step(10);
  EXPECT_NEAR(d->time(), 1.5, 1e-6);

  Time::SetTimeScale(0);
  w.world.Step(10);
  EXPECT_NEAR(d->time(), 1.5, 1e-6) << "a paused game holds the cinematic";
}

TEST(PlayableDirector, WithoutPlayOnAwakeWaitsForPlay) {
  DirectorWorld w;
  PlayableDirector* d = w.Make(10, false);
  w.world.Step(5);
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
  d->Play();
  w.world.Step(5);
  EXPECT_NEAR(d->time(), 0.5, 1e-6);
}

TEST(PlayableDirector, PauseKeepsTimeStopReturnsToTheInitialTime) {
  DirectorWorld w;
  PlayableDirector* d = w.Make(10, true, DirectorWrapMode::Hold, 2.0);
  EXPECT_DOUBLE_EQ(d->time(), 2.0);
  w.world.Step(10);
  EXPECT_NEAR(d->time(), 3.0, 1e-6);

  d->Pause();
  w.world.Step(10);
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_NEAR(d->time(), 3.0, 1e-6);
  d->Play();
  w.world.Step(10);
  EXPECT_NEAR(d->time(), 4.0, 1e-6) << "play after a pause resumes where it was";

  d->Stop();
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(d->time(), 2.0);
  d->Play();
  w.world.Step(10);
  EXPECT_NEAR(d->time(), 3.0, 1e-6);
}

TEST(PlayableDirector, EndOfTheCinematicFollowsTheWrapMode) {
  struct Case {
    DirectorWrapMode mode;
    PlayState state;
    double time;
  };
  // 1 s long, 1.25 s of frames: Hold sits on the end, Loop wraps, None stops.
  const Case cases[] = {{DirectorWrapMode::Hold, PlayState::Playing, 1.0},
                        {DirectorWrapMode::Loop, PlayState::Playing, 0.3},
                        {DirectorWrapMode::None, PlayState::Paused, 0.0}};
  for (const Case& c : cases) {
    DirectorWorld w;
    PlayableDirector* d = w.Make(1.0, true, c.mode);
    w.world.Step(13);
    EXPECT_EQ(d->state(), c.state) << int(c.mode);
    EXPECT_NEAR(d->time(), c.time, 1e-6) << int(c.mode);
  }
}

TEST(PlayableDirector, StandsStillWhileDisabledAndDoesNotReplayOnReenable) {
  DirectorWorld w;
  PlayableDirector* d = w.Make(10);
  w.world.Step(5);
  d->SetEnabled(false);
  w.world.Step(5);
  EXPECT_NEAR(d->time(), 0.5, 1e-6);
  d->Stop();
  d->SetEnabled(true);
  EXPECT_EQ(d->state(), PlayState::Paused) << "play on awake plays once, at the first enable";
}

TEST(PlayableDirector, SetTimeIsClampedToTheCinematic) {
  DirectorWorld w;
  PlayableDirector* d = w.Make(4, false);
  d->SetTime(7);
  EXPECT_DOUBLE_EQ(d->time(), 4.0);
  d->SetTime(-1);
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
}

}  // namespace
}  // namespace fp::test
