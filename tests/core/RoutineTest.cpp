/*
 * Checks in which frame, and in what order, routines resume after each kind of wait. The Host
 * component's routines write to its log, often with the frame number, and each test starts some of
 * them, advances frames through the world and compares what was logged. Starting a routine runs it
 * up to its first wait at once; after that only stepping the world moves it on. Entries logged
 * before the first step therefore come from the start call itself.
 */
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace fp;
using fp::test::TestWorld;

namespace {

class Host : public Behaviour {
  FP_OBJECT(Host, Behaviour)
public:
  std::vector<std::string> log;

  // Entries read tag, counter, frame: Count("a", 3) started in frame 1 gives "a0@1", "a1@2",
  // "a2@3". The wait follows the entry, so the routine is still running after its last entry and
  // needs one more frame to end.
  Routine Count(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
      co_await NextFrame{};
    }
  }
  Routine GameWait(float s) {
    co_await WaitForSeconds{s};
    log.push_back("game");
  }
  Routine RealWait(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real");
  }
  Routine Child(int frames) {
    log.push_back("child begins");
    co_await WaitFrames{frames};
    log.push_back("child ends");
  }
  Routine Parent(int childFrames) {
    log.push_back("parent begins");
    co_await Child(childFrames);
    log.push_back("parent resumes@" + std::to_string(Time::frameCount()));
  }
  Routine Failing() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
  // The exception leaves Failing a frame after it starts and surfaces at this co_await, so an
  // ordinary try block around the wait catches it.
  Routine NestedFailing() {
    try {
      co_await Failing();
    } catch (const std::runtime_error& e) {
      log.push_back(std::string("caught ") + e.what());
    }
  }
  // The flag is read through the pointer whenever the condition is tested, so the caller's
  // variable must outlive the wait.
  Routine Until(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until@" + std::to_string(Time::frameCount()));
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    log.push_back("eof@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    log.push_back("eof@" + std::to_string(Time::frameCount()));
  }
  Routine Await(AsyncOperation op) {
    co_await op;
    log.push_back("op done@" + std::to_string(Time::frameCount()));
  }
  // The stop call comes from inside the running routine, so its body goes on to the next co_await
  // and is dropped there rather than in the middle of a statement.
  Routine StopsItself() {
    log.push_back("before stop");
    StopAllCoroutines();
    co_await NextFrame{};
    log.push_back("after stop");  // never reached
  }
};

class RoutineTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.AddScene("Level");
    ASSERT_TRUE(world.Start());
    host = world.Spawn<Host>("Host");
  }
  TestWorld world;
  Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrameNeverTwiceInTheStartingFrame) {
  world.Step();  // frame 1
  host->StartCoroutine(host->Count("a", 3));
  world.Step(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"a0@1", "a1@2", "a2@3"}));
  // All three entries are written, but the routine is still suspended in the wait after "a2".
  EXPECT_EQ(host->runningRoutineCount(), 1);
  world.Step();
  EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, RealTimeWaitsRunWhileTheTimeScaleIsZeroGameTimeWaitsDoNot) {
  host->StartCoroutine(host->GameWait(0.5f));
  host->StartCoroutine(host->RealWait(0.5f));
  Time::SetTimeScale(0);
  world.StepSeconds(1.0);
  EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  // The second spent at scale zero counted nothing towards the game wait, so it still needs its
  // full 0.5 s; 0.55 s goes just past that.
  world.StepSeconds(0.55);
  EXPECT_EQ(host->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatRoutine) {
  host->StartCoroutine("A", host->Count("a", 100));
  host->StartCoroutine("B", host->Count("b", 100));
  Coroutine c = host->StartCoroutine("A", host->Count("c", 100));
  world.Step();
  // Two routines carry the name A and both must end: after the clear, two steps may add only b's
  // two entries, while a surviving a or c would add more.
  host->StopCoroutine("A");
  EXPECT_FALSE(host->IsRoutineRunning("A"));
  EXPECT_TRUE(host->IsRoutineRunning("B"));
  host->log.clear();
  world.Step(2);
  EXPECT_EQ(host->log.size(), 2u);
  EXPECT_EQ(host->log[0][0], 'b');
  host->StopCoroutine(c);  // already stopped: harmless
  // Two routines now share the name B. Stopping through the handle ends just the newer one, where
  // stopping by name would end both.
  Coroutine b2 = host->StartCoroutine("B", host->Count("d", 100));
  host->StopCoroutine(b2);
  EXPECT_TRUE(host->IsRoutineRunning("B"));  // the first B is untouched
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCallerWhenTheyEnd) {
  world.Step();  // frame 1
  host->StartCoroutine(host->Parent(2));
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent begins", "child begins"}));
  world.Step(2);
  // Started in frame 1, the child waits two frames and ends in frame 3, and the parent goes on in
  // that same frame.
  EXPECT_EQ(host->log.back(), "parent resumes@3");
  // A child that ends without waiting still does not resume the caller in the same frame.
  host->log.clear();
  struct Instant {
    static Routine Make(Host* h) {
      // The lambda's body reads h from the closure, not from its own coroutine frame. That works
      // because the temporary closure lives until the whole co_await expression has finished,
      // which includes the time spent suspended.
      co_await [h]() -> Routine {
        h->log.push_back("instant child");
        co_return;
      }();
      h->log.push_back("after@" + std::to_string(Time::frameCount()));
    }
  };
  host->StartCoroutine(Instant::Make(host));
  EXPECT_EQ(host->log, (std::vector<std::string>{"instant child"}));
  world.Step();
  EXPECT_EQ(host->log.back(), "after@4");
}

TEST_F(RoutineTest, ExceptionsPropagateToTheCallerOrAreLogged) {
  host->StartCoroutine(host->NestedFailing());
  host->StartCoroutine("bad", host->Failing());
  world.Step(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"caught routine failed"}));
  // No routine awaits "bad", so its exception ends up in the log, named by routine and object, and
  // the step itself doesn't throw.
  EXPECT_TRUE(world.log().Contains("Exception in routine \"bad\" of Host: routine failed", LogSeverity::Error));
  EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST_F(RoutineTest, ConditionEndOfFrameAndAsyncWaits) {
  world.Step();  // frame 1
  bool flag = false;
  host->StartCoroutine(host->Until(&flag));
  host->StartCoroutine(host->EndOfFrame());
  AsyncOperation op = AsyncOperation::Create();
  host->StartCoroutine(host->Await(op));
  world.Step(2);
  flag = true;
  op.Complete();
  world.Step();
  // The routines start after frame 1 is over, so the first end of frame they meet is frame 2's.
  // The flag and the operation are set between frames 3 and 4, and both waiters see that in frame
  // 4.
  EXPECT_EQ(host->log, (std::vector<std::string>{"eof@2", "eof@3", "until@4", "op done@4"}));
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestructionButNotOnDisable) {
  host->StartCoroutine("count", host->Count("a", 100));
  host->SetEnabled(false);
  world.Step();
  EXPECT_TRUE(host->IsRoutineRunning("count"));
  host->SetEnabled(true);
  host->gameObject()->SetActive(false);
  EXPECT_EQ(host->runningRoutineCount(), 0);
  // Starting on an inactive object is refused.
  EXPECT_FALSE(host->StartCoroutine(host->Count("x", 1)));
  EXPECT_TRUE(world.log().Contains("couldn't be started because the game object \"Host\" is inactive"));
  host->gameObject()->SetActive(true);
  host->StartCoroutine(host->Count("b", 100));
  Object::Destroy(host->gameObject());
  world.Step(2);  // the frames are destroyed with their owner; nothing resumes into freed memory
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  host->StartCoroutine(host->StopsItself());
  world.Step(3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before stop"}));
  // Counts the routines of the whole engine, so a stopped routine still held somewhere would show
  // even if the host no longer listed it.
  EXPECT_EQ(world.engine().routines().count(), 0u);
}
