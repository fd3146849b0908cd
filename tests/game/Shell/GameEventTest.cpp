/*
 * Exercises GameEvent and the two components around it: GameEventListener, which joins an event
 * and runs its actions, and GameEventsCaller, which raises a list of events. Order is observed
 * through labels appended to calls, and listener responses through the counter of a Recorder.
 * Events are created in code or loaded from authored assets, so the fixture installs the asset
 * database before any test body runs.
 */
#include "tests/game/Shell/ShellFixtures.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "game/Shell/GameEvent.h"
#include "game/Shell/GameEventListener.h"
#include "game/Shell/GameEventsCaller.h"
#include "game/Shell/PersistentAsset.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace fp;
using namespace fp::game;
using namespace fp::shelltest;

namespace {

class GameEventTest : public ::testing::Test {
protected:
  GameEventTest() : world(ShellWorldOptions()) { AssetDatabase::Install(world.engine()); }

  GameEvent* NewEvent(const std::string& name) {
    auto* e = CreatePersistentAsset<GameEvent>();
    e->SetName(name);
    return e;
  }
  // Appends its label when called; equal to every other callback with that label.
  Callback<> Labelled(const std::string& label) {
    // Two lambdas cannot be compared, so equality rests on the owner and the number given here.
    // The number comes from the label, and setting its lowest bit keeps it from being zero: a hash
    // of 6 becomes 7.
    return Callback<>::Lambda([this, label] { calls.push_back(label); }, this,
                              std::hash<std::string>{}(label) | 1u);
  }
  Callback<> Throwing(const std::string& what) {
    return Callback<>::Lambda([what] { throw std::runtime_error(what); });
  }
  // Fields are set before the object activates, as a scene loader does.
  GameEventListener* NewListener(GameEvent* event, Recorder* target) {
    GameObject* go = GameObject::Create("Listener");
    go->SetActive(false);
    auto* l = go->AddComponent<GameEventListener>();
    l->Event = event;
    // The response calls the operation named "Increment" on the target; the last value, false,
    // means the argument of the raise is not handed on.
    l->Response.Add({Ref<Object>(target), "Increment", {}, false});
    go->SetActive(true);
    return l;
  }

  test::TestWorld world;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(GameEventTest, RaiseCallsEachRegistrationInOrderAndUnregisterDropsTheLatest) {
  GameEvent* e = NewEvent("Ping");
  e->Raise();  // no listeners: nothing happens
  EXPECT_TRUE(calls.empty());

  e->RegisterListener(Labelled("A"));
  e->RegisterListener(Labelled("B"));
  e->RegisterListener(Labelled("A"));
  e->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

  calls.clear();
  e->Raise(OperationArg(5));  // the argument changes nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

  // The most recent A goes, so B stays between the two.
  calls.clear();
  // A newly built callback is enough to unregister, because it equals the registered ones with the
  // same label. The search runs from the end: A, B, A becomes A, B.
  e->UnregisterListener(Labelled("A"));
  // Unregistering something that was never registered is ignored.
  e->UnregisterListener(Labelled("never registered"));
  e->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(e->listenerCount(), 2u);
}

TEST_F(GameEventTest, ChangesMadeDuringARaiseCountFromTheNextRaise) {
  GameEvent* e = NewEvent("Ping");
  // Given an owner and a number so that the copy kept here still equals the registered one when it
  // is unregistered below.
  Callback<> first = Callback<>::Lambda(
      [&] {
        calls.push_back("first");
        e->UnregisterListener(Labelled("second"));
        e->RegisterListener(Labelled("late"));
      },
      this, 99);
  e->RegisterListener(first);
  e->RegisterListener(Labelled("second"));
  // The raise goes through the listeners as they stood when it began, first and second. Afterwards
  // the event holds first and late, and removing first leaves late alone for the next raise.
  e->Raise();
  // "second" was unregistered mid-raise but still ran; "late" waits.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  calls.clear();
  e->UnregisterListener(first);
  e->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(GameEventTest, AFailingListenerStopsTheRaiseAndReachesTheCaller) {
  GameEvent* e = NewEvent("Ping");
  e->RegisterListener(Labelled("A"));
  e->RegisterListener(Throwing("listener broke"));
  e->RegisterListener(Labelled("B"));
  // Raise lets the exception through, so B is not reached; a caller that must carry on has to
  // catch it, as GameEventsCaller does.
  EXPECT_THROW(e->Raise(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(GameEventTest, CallerLogsAFailingEventAndRaisesTheNext) {
  GameEvent* broken = NewEvent("Broken");
  broken->RegisterListener(Labelled("A"));
  broken->RegisterListener(Throwing("listener broke"));
  broken->RegisterListener(Labelled("skipped"));
  GameEvent* quiet = NewEvent("Quiet");  // no listeners
  GameEvent* next = NewEvent("Next");
  next->RegisterListener(Labelled("C"));

  auto* caller = world.Spawn<GameEventsCaller>("Caller");
  // The null sits at index 1, and the warning below counts from zero, so it names event 1.
  caller->Events = {broken, nullptr, quiet, next};
  EXPECT_NO_THROW(caller->Raise());
  // The failure ends only its own event: "skipped" is not called, yet the caller goes on to the
  // later events and C runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(world.log().Contains("[ERROR] [SHELL] Event \"Broken\" raised by \"Caller\" failed in a listener: "
                                   "listener broke",
                                   LogSeverity::Error));
  // The missing entry is a warning, so the failing listener accounts for the one error.
  EXPECT_EQ(world.log().ErrorCount(), 1);
  EXPECT_TRUE(world.log().Contains("event 1 of the list is missing", LogSeverity::Warning));
}

TEST_F(GameEventTest, ListenerIsRegisteredExactlyWhileEnabled) {
  ASSERT_TRUE(world.Start("Empty"));
  GameEvent* e = NewEvent("Ping");
  auto* target = world.Spawn<Recorder>("Target");
  GameEventListener* l = NewListener(e, target);
  EXPECT_EQ(e->listenerCount(), 1u);
  e->Raise();
  EXPECT_EQ(target->count, 1);

  l->SetEnabled(false);
  e->Raise();
  EXPECT_EQ(target->count, 1);
  l->SetEnabled(true);
  // The component was enabled again just before, so this shows that deactivating the object
  // unregisters the listener as well.
  l->gameObject()->SetActive(false);
  e->Raise();
  EXPECT_EQ(target->count, 1);
  l->gameObject()->SetActive(true);
  e->Raise();
  EXPECT_EQ(target->count, 2);

  // Re-pointed while enabled: disabling still leaves the event it joined.
  GameEvent* other = NewEvent("Other");
  // The listener has to remember the event it joined. If disabling looked at the Event field, it
  // would unregister from "Other" and leave a stale entry in "Ping".
  l->Event = other;
  l->SetEnabled(false);
  EXPECT_EQ(e->listenerCount(), 0u);
  EXPECT_EQ(other->listenerCount(), 0u);
}

TEST_F(GameEventTest, ListenerFromASceneRunsItsAuthoredResponse) {
  ASSERT_TRUE(world.Start("Listeners"));
  EXPECT_EQ(world.log().ErrorCount(), 0);
  // Loading by path must give the same event the scene's listener joined, or raising it here would
  // not reach the counter.
  auto* ping = dynamic_cast<GameEvent*>(AssetDatabase::Current().LoadAsset("Events/Ping.json"));
  ASSERT_TRUE(ping);
  Recorder* counter = GameObject::Find("Counter")->GetComponent<Recorder>();

  ping->Raise();
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(counter->notes, (std::vector<std::string>{"pinged"}));

  // The authored operations: the caller's Raise, and the event's own Raise from a
  // call that passes an argument.
  auto* caller = GameObject::Find("Caller")->GetComponent<GameEventsCaller>();
  // Invoked by name through the type registry, the way authored data refers to it, so renaming the
  // operation would break this call.
  TypeRegistry::Get().Of(caller)->FindOperation("Raise")->invoke(caller, {});
  EXPECT_EQ(counter->count, 2);
  ActionList call;
  // Here the last value is true, so the argument is passed on to Raise, which ignores it and
  // raises as usual.
  call.Add({Ref<Object>(ping), "Raise", {}, true});
  call.Invoke(OperationArg(std::string("ignored")));
  EXPECT_EQ(counter->count, 3);

  // Without an Event the listener warns by name and stays out of the way.
  auto* deaf = GameObject::Find("Deaf")->GetComponent<GameEventListener>();
  EXPECT_TRUE(world.log().Contains("[WARN] [SHELL] GameEventListener on \"Deaf\" has no Event", LogSeverity::Warning));
  deaf->SetEnabled(false);
  deaf->SetEnabled(true);
  // Switching the listener without an Event off and on joins nothing; ping keeps the one listener
  // it had.
  EXPECT_EQ(ping->listenerCount(), 1u);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}
