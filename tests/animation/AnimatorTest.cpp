// The animator's state machine, parameters, callbacks, events and property
// writing, on controllers built in code. Most tests step the animator directly
// (Evaluate) in exact binary steps; the last ones run it through frames.

#include "tests/animation/AnimationFixtures.h"
#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;
using T = AnimatorControllerParameterType;
using M = AnimatorConditionMode;

namespace {

WorldOptions Options() {
  WorldOptions o;
  // An eighth of a second is exact in binary, so frame times add up without rounding: four frames
  // make exactly 0.5 s.
  o.fixedDt = 0.125;
  return o;
}

AnimatorControllerLayer Layer(const std::string& name, std::vector<AnimatorState> states,
                              std::vector<AnimatorStateTransition> any = {}) {
  AnimatorControllerLayer l;
  l.name = name;
  l.states = std::move(states);
  // Any-state transitions belong to the layer, not to one of its states, and can fire whichever
  // state is playing.
  l.anyStateTransitions = std::move(any);
  return l;
}

// Works on its own copy of the transition. With the default duration of 0 the state changes within
// the step that takes the transition; a positive one starts a cross-fade.
AnimatorStateTransition WithExit(AnimatorStateTransition t, float exitTime, float duration = 0) {
  t.hasExitTime = true;
  t.exitTime = exitTime;
  t.duration = duration;
  return t;
}

AnimatorState WithBehaviour(AnimatorState s, AnimatorStateBehaviour* b) {
  // The state keeps just the pointer; the behaviour is an asset from MakeAsset, which marks it as
  // not to be unloaded.
  s.behaviours.push_back(b);
  return s;
}

StateLog* Logger(const std::string& label, bool throws = false) {
  // The label doubles as the asset's name and as the prefix of its recorded calls.
  auto* b = MakeAsset<StateLog>(label);
  b->m_Label = label;
  b->m_Throw = throws;
  return b;
}

// Constant x position of the animated object: a clip that says which state plays.
AnimationClip* AtX(const std::string& name, float x, float length = 1, bool loop = false) {
  // An empty path and component address the animator's own transform. Because each state holds a
  // different constant x, the position also reveals blending: half way between x = 0 and x = 10 it
  // reads 5.
  return MakeClip(name, length, loop, {Curve("", "", "localPosition.x", AnimationCurve::Constant(0, length, x))});
}

// Gives each test a started world with one scene and the animation service installed. Tests build
// a controller with Controller, put it on an object with Spawn, step that animator and read the
// outcome through In and X.
class AnimatorTest : public ::testing::Test {
protected:
  AnimatorTest() : world(Options()) {
    // The fixture types must be known before a test adds their components or builds clips that
    // bind to them.
    RegisterAnimationFixtures();
    AnimationService::Install(world.engine());
    world.AddScene("Stage");
    EXPECT_TRUE(world.Start());
    // The call list is static and would otherwise still hold the callbacks of an earlier test.
    StateLog::Calls().clear();
  }

  AnimatorController* Controller(std::vector<AnimatorControllerParameter> params,
                                 std::vector<AnimatorControllerLayer> layers) {
    auto* c = MakeAsset<AnimatorController>("Test Controller");
    c->parameters = std::move(params);
    c->layers = std::move(layers);
    // Compile comes last, when the parameters and layers it works on are in place. The compiled
    // controller can then be shared by several animators, as the frame test does.
    c->Compile();
    return c;
  }

  // A new object "name" with a child "Sprite", an event receiver and an animator.
  Animator* Spawn(AnimatorController* c, const std::string& name = "Hero") {
    GameObject* go = GameObject::Create(name);
    GameObject::CreateChild("Sprite", go->transform());
    go->AddComponent<EventReceiver>();
    auto* a = go->AddComponent<Animator>();
    // A null controller is accepted here; the test of parameter mistakes spawns such an animator.
    a->SetController(c);
    return a;
  }

  // During a cross-fade the current state is still the one being left, so this turns true for the
  // destination only when the fade completes.
  static bool In(Animator* a, const char* state, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).IsName(state); }
  static float X(Animator* a) { return a->transform()->localPosition().x; }

  TestWorld world;
};

}  // namespace

// Each row gets its own controller with a single conditional transition from A to B, sets the
// parameter and takes one step; ending up in B means the condition held. The rows with equal value
// and threshold pin down that Greater and Less are strict. For the Int row with 2.6, comparing 3
// with the raw threshold would fire, but with the rounded 3 it does not.
TEST_F(AnimatorTest, ConditionsCompareParametersWithThresholds) {
  const struct Case {
    T type;
    M mode;
    float threshold;
    float value;
    bool fires;
  } cases[] = {
      {T::Float, M::Greater, 0.5f, 0.6f, true},  {T::Float, M::Greater, 0.5f, 0.5f, false},
      {T::Float, M::Less, 0.5f, 0.4f, true},     {T::Float, M::Less, 0.5f, 0.5f, false},
      {T::Float, M::Equals, 2, 2, true},         {T::Float, M::NotEqual, 2, 2, false},
      {T::Int, M::Equals, 3, 3, true},           {T::Int, M::Equals, 3, 2, false},
      {T::Int, M::NotEqual, 3, 2, true},         {T::Int, M::Greater, 2.6f, 3, false},  // threshold rounds to 3
      {T::Int, M::Less, 3, 2, true},             {T::Bool, M::If, 0, 1, true},
      {T::Bool, M::If, 0, 0, false},             {T::Bool, M::IfNot, 0, 0, true},
      {T::Trigger, M::If, 0, 1, true},           {T::Trigger, M::If, 0, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    AnimatorController* ctrl =
        Controller({Param("P", c.type)}, {Layer("Base", {[&] {
                                                            // A is built in a lambda because its transition has
                                                            // to be added after State has returned the value.
                                                            AnimatorState a = State("A");
                                                            a.transitions.push_back(To("B", {When(c.mode, "P", c.threshold)}));
                                                            return a;
                                                          }(),
                                                          State("B")})});
    // The counter gives each object a distinct name and has already moved on when a failure is
    // reported, hence n - 1 in the message below.
    Animator* a = Spawn(ctrl, "Case " + std::to_string(n++));
    // The setter has to match the parameter's type; a mismatch logs a warning instead of writing
    // the value.
    switch (c.type) {
      case T::Float: a->SetFloat("P", c.value); break;
      case T::Int: a->SetInteger("P", int(c.value)); break;
      case T::Bool: a->SetBool("P", c.value != 0); break;
      case T::Trigger:
        // A trigger takes no value, so the false case simply leaves it unset.
        if (c.value != 0) a->SetTrigger("P");
        break;
    }
    a->Evaluate(0.125f);
    EXPECT_EQ(In(a, "B"), c.fires) << "case " << n - 1;
  }
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(AnimatorTest, TriggersAreConsumedOnceAndWaitUntilTaken) {
  AnimatorState a = State("A");
  a.transitions.push_back(To("B", {When(M::If, "Go")}));
  AnimatorState b = State("B", AtX("B", 0, 1));
  // The exit time of 1 and the trigger must both hold, which lets the test tell a trigger that was
  // used up from one that is still waiting.
  b.transitions.push_back(WithExit(To("A", {When(M::If, "Go")}), 1));  // only at the end of B's pass
  Animator* anim = Spawn(Controller({Param("Go", T::Trigger)}, {Layer("Base", {a, b})}));

  anim->SetTrigger("Go");
  anim->Evaluate(0.125f);
  EXPECT_TRUE(In(anim, "B"));
  EXPECT_FALSE(anim->GetBool("Go"));  // taken by A -> B
  // A full second brings B to its exit time, so the missing trigger is the only thing holding the
  // transition back.
  anim->Evaluate(1.0f);
  EXPECT_TRUE(In(anim, "B"));  // B -> A needs the trigger again

  anim->SetTrigger("Go");
  // Resetting before the next step withdraws the trigger. B is past its exit time here, so a
  // trigger still set would have been taken.
  anim->ResetTrigger("Go");
  anim->Evaluate(1.0f);
  EXPECT_TRUE(In(anim, "B"));

  // Set before B's exit time: it waits, set, until the transition can take it.
  anim->Play("B", 0, 0.0f);
  anim->SetTrigger("Go");
  // Play put B back to 0, so this step ends at 0.5, short of the exit time, and the next one
  // reaches 1.0.
  anim->Evaluate(0.5f);
  EXPECT_TRUE(In(anim, "B"));
  EXPECT_TRUE(anim->GetBool("Go"));
  anim->Evaluate(0.5f);
  EXPECT_TRUE(In(anim, "A"));
  EXPECT_FALSE(anim->GetBool("Go"));
}

TEST_F(AnimatorTest, ExitTimesAndCrossFades) {
  AnimatorState a = State("A", AtX("A", 0, 1));
  a.transitions.push_back(WithExit(To("B"), 1, 0.5f));
  Animator* anim = Spawn(Controller({}, {Layer("Base", {a, State("B", AtX("B", 10, 1))})}));
  // Three quarter steps bring A to 0.75, just short of its exit time of 1.
  for (int i = 0; i < 3; ++i) anim->Evaluate(0.25f);
  EXPECT_FALSE(anim->IsInTransition(0));
  anim->Evaluate(0.25f);  // normalised time 1: the cross-fade begins
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(In(anim, "A"));
  // The cross-fade starts with no weight on B in this step, so x is still A's.
  EXPECT_FLOAT_EQ(X(anim), 0);
  anim->Evaluate(0.25f);  // half way through 0.5 s
  // A quarter second of a half-second fade gives equal weights: 0.5 * 0 + 0.5 * 10 = 5.
  EXPECT_FLOAT_EQ(X(anim), 5);
  anim->Evaluate(0.25f);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_TRUE(In(anim, "B"));
  EXPECT_FLOAT_EQ(X(anim), 10);

  // A duration given as a fraction of the source state's length (2 s here).
  AnimatorState slow = State("A", AtX("A2", 0, 2));
  AnimatorStateTransition t = WithExit(To("B"), 0.5f, 0.5f);
  // The duration of 0.5 now counts in lengths of the source state: 0.5 * 2 s = 1 s. Read as
  // seconds, the fade would already be over after the second step below.
  t.fixedDuration = false;
  slow.transitions.push_back(t);
  Animator* fraction = Spawn(Controller({}, {Layer("Base", {slow, State("B", AtX("B2", 10, 1))})}), "Fraction");
  fraction->Evaluate(1.0f);  // normalised 0.5: begins, lasting 1 s
  fraction->Evaluate(0.5f);
  EXPECT_FLOAT_EQ(X(fraction), 5);

  // Below 1 an exit time recurs in every pass; a condition that turns true after
  // this pass's point waits for the next pass's.
  AnimatorState loop = State("A", AtX("A3", 0, 1, true));
  loop.transitions.push_back(WithExit(To("B", {When(M::If, "Go")}), 0.5f));
  Animator* looping = Spawn(Controller({Param("Go", T::Bool)}, {Layer("Base", {loop, State("B")})}), "Loop");
  // Passes the exit point at 0.5 while Go is still false, so this pass's chance is lost.
  looping->Evaluate(0.75f);
  looping->SetBool("Go", true);
  // Go is true now, but the step from 0.75 to 1.25 contains no exit point; the next one is at 1.5.
  looping->Evaluate(0.5f);  // 1.25
  EXPECT_TRUE(In(looping, "A"));
  looping->Evaluate(0.25f);  // 1.5: this pass's exit time
  EXPECT_TRUE(In(looping, "B"));

  // From 1 on, the transition may start at any time after the exit time.
  AnimatorState once = State("A", AtX("A4", 0, 1));
  once.transitions.push_back(WithExit(To("B", {When(M::If, "Go")}), 1));
  Animator* late = Spawn(Controller({Param("Go", T::Bool)}, {Layer("Base", {once, State("B")})}), "Late");
  // Three seconds run well past the exit time without the condition. Unlike in the looping case,
  // the chance is not lost: the next step with Go set takes the transition.
  late->Evaluate(3);
  EXPECT_TRUE(In(late, "A"));
  late->SetBool("Go", true);
  late->Evaluate(0.125f);
  EXPECT_TRUE(In(late, "B"));
}

TEST_F(AnimatorTest, AnyStateTransitionsInterruptAndRestartOnlyWhenAllowed) {
  // Runs the same sequence twice, differing only in whether the transition to Dead may start again
  // from Dead itself.
  for (bool toSelf : {false, true}) {
    AnimatorState idle = State("Idle", AtX("Idle", 0, 1));
    idle.transitions.push_back(WithExit(To("Walk"), 1, 1));  // a long cross-fade
    AnimatorStateTransition dead = To("Dead", {When(M::If, "Dead")});
    dead.canTransitionToSelf = toSelf;
    Animator* a = Spawn(Controller({Param("Hit", T::Trigger), Param("Dead", T::Bool)},
                                   {Layer("Base", {idle, State("Walk", AtX("Walk", 5)), State("Hit"), State("Dead")},
                                          {To("Hit", {When(M::If, "Hit")}), dead})}),
                        toSelf ? "Restarting" : "Holding");
    // Idle reaches its exit time and begins a one-second fade to Walk, long enough to be still
    // running when the trigger arrives.
    a->Evaluate(1.0f);
    ASSERT_TRUE(a->IsInTransition(0));
    a->SetTrigger("Hit");
    a->Evaluate(0.25f);  // interrupts the cross-fade
    EXPECT_TRUE(In(a, "Hit"));
    // The transition to Hit has no duration, so it replaces the fade outright instead of starting
    // another.
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FALSE(a->GetBool("Hit"));

    // A bool is not used up like a trigger, so the condition for Dead stays true in all the steps
    // that follow.
    a->SetBool("Dead", true);
    a->Evaluate(0.25f);
    EXPECT_TRUE(In(a, "Dead"));
    // Three steps of 0.25 s after entering give 0.75 if Dead is left running; the state has no
    // clip, and the expected value counts one second as a full pass. With restarts allowed, each
    // step returns it to 0.
    for (int i = 0; i < 3; ++i) a->Evaluate(0.25f);
    // Held, the state runs on; allowed to restart itself, it starts over every step.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, toSelf ? 0.0f : 0.75f) << toSelf;
  }
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
  // x rises from 0 to 10 over 2 s, so normalised time 0.5 is 1 s into the clip and x = 5.
  AnimationClip* ramp = MakeClip("Ramp", 2, false, {Curve("", "", "localPosition.x", AnimationCurve::Linear(0, 0, 2, 10))});
  AnimatorState a = State("A");
  // Gives A a long fade that begins half way, for the check further down that Play ends a running
  // transition.
  a.transitions.push_back(WithExit(To("B"), 0.5f, 1));
  Animator* anim = Spawn(Controller({}, {Layer("Base", {a, State("B", ramp)}), Layer("Effects", {State("Idle"), State("Fadein")})}));
  EXPECT_EQ(anim->GetLayerIndex("Effects"), 1);
  EXPECT_EQ(anim->GetLayerIndex("Nope"), -1);
  EXPECT_EQ(anim->GetLayerName(1), "Effects");

  anim->Play("B", 0, 0.5f);
  // The state info shows the jump at once, before any step; the pose follows with the next
  // Evaluate.
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("B"));
  // A state answers to its bare name and to its name qualified by the layer.
  EXPECT_TRUE(info.IsName("Base.B"));
  EXPECT_FALSE(info.IsName("A"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 2);
  // A step of zero length writes the pose without moving the time on.
  anim->Evaluate(0);
  EXPECT_FLOAT_EQ(X(anim), 5);  // the pose of the clip at 1 s

  anim->Play("B");  // already playing: goes on from where it is
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  anim->Play("B", 0, 1.0f);  // the end of a clip that does not loop: its last pose
  anim->Evaluate(0);
  EXPECT_FLOAT_EQ(X(anim), 10);

  anim->Play("Fadein");  // layer -1: the first layer with the state
  // The layers are independent: Fadein is found on layer 1, and layer 0 goes on playing B.
  EXPECT_TRUE(In(anim, "Fadein", 1));
  EXPECT_TRUE(In(anim, "B", 0));

  // Play ends a running transition.
  anim->Play("A", 0, 0.0f);
  // Brings A to its exit time of 0.5, where the one-second fade to B begins.
  anim->Evaluate(0.5f);
  ASSERT_TRUE(anim->IsInTransition(0));
  // Jumps by hash instead of by name, back into the very state that is being left.
  anim->Play(Animator::StringToHash("A"), 0, 0.25f);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_TRUE(In(anim, "A"));

  // An unknown state changes nothing and is reported as a warning.
  anim->Play("Nowhere", 0, 0.0f);
  EXPECT_TRUE(In(anim, "A"));
  EXPECT_TRUE(world.log().Contains("Play: state (hash", LogSeverity::Warning));
}

TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExit) {
  AnimatorState a = WithBehaviour(State("A"), Logger("A"));
  AnimatorStateTransition go = To("B", {When(M::If, "Go")});
  // A fade of half a second keeps both states playing for a while, so the order of their callbacks
  // can be seen.
  go.duration = 0.5f;
  a.transitions.push_back(go);
  Animator* anim = Spawn(Controller({Param("Go", T::Trigger)}, {Layer("Base", {a, WithBehaviour(State("B"), Logger("B")),
                                                                                WithBehaviour(State("C"), Logger("C", true))})}));
  std::vector<std::string>& calls = StateLog::Calls();
  // The first step enters the layer's first state and updates it in the same step.
  anim->Evaluate(0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:enter", "A:update"}));
  calls.clear();
  anim->SetTrigger("Go");
  anim->Evaluate(0.25f);  // the cross-fade begins: B enters, both play
  // The new state's enter comes before the updates, and the state being left is updated before the
  // one coming in.
  EXPECT_EQ(calls, (std::vector<std::string>{"B:enter", "A:update", "B:update"}));
  calls.clear();
  anim->Evaluate(0.5f);  // it completes: A is left
  // In the step that completes the fade A gets its exit and no further update.
  EXPECT_EQ(calls, (std::vector<std::string>{"A:exit", "B:update"}));
  calls.clear();

  // Play: delivered at the next step. C's enter throws; the rest still runs.
  anim->Play("C");
  EXPECT_TRUE(calls.empty());
  // C's enter throws, yet its update still arrives in the same step and the exception ends up in
  // the log. StateLog records before throwing, which is why "C:enter" is in the list.
  anim->Evaluate(0.125f);
  EXPECT_EQ(calls, (std::vector<std::string>{"B:exit", "C:enter", "C:update"}));
  EXPECT_TRUE(world.log().Contains("[ERROR] [ENGINE] Exception in StateLog.OnStateEnter on \"Hero\": behaviour failed",
                                   LogSeverity::Error));

  // A behaviour that destroys the animator's object as its state ends.
  AnimatorState open = WithBehaviour(State("Open"), MakeAsset<DestroyOnExit>("Remove"));
  open.transitions.push_back(To("Closed", {When(M::If, "Close")}));
  Animator* marker = Spawn(Controller({Param("Close", T::Trigger)}, {Layer("Base", {open, State("Closed")})}), "Marker");
  // A handle is taken beforehand because it can be tested after the object has gone; `marker`
  // itself must not be used past the step that closes the state.
  Ref<GameObject> markerObject = marker->gameObject();
  // The first frame enters Open, so there is a state to leave when the trigger is set.
  world.Step();
  marker->SetTrigger("Close");
  world.Step();
  EXPECT_FALSE(markerObject);
  // Two more frames check that the animation step goes on without the destroyed animator.
  world.Step(2);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoWhenAStepSkipsThem) {
  // The events are listed out of time order on purpose; the calls are expected in time order.
  AnimationClip* loop = MakeClip("Loop", 1, true, {},
                                 {{0.5f, "Ping", 0, 0, ""}, {0, "Count", 0, 3, ""}, {0.75f, "Amount", 2.5f, 0, ""},
                                  {0.9f, "Say", 0, 0, "hi"}});
  Animator* anim = Spawn(Controller({}, {Layer("Base", {State("Loop", loop)})}));
  EventReceiver* r = anim->GetComponent<EventReceiver>();
  // Eight quarter steps end exactly at 2.0, which is why the event at time 0 has fired for the
  // start of a third pass.
  for (int i = 0; i < 8; ++i) anim->Evaluate(0.25f);  // two passes
  EXPECT_EQ(r->CountOf("Ping"), 2);
  EXPECT_EQ(r->CountOf("Count(3)"), 3);  // at 0 (entering), 1 and 2
  EXPECT_EQ(r->CountOf("Amount(2.5)"), 2);
  EXPECT_EQ(r->CountOf("Say(hi)"), 2);

  r->calls.clear();
  // The event at 2 fired in the previous step and is not repeated, while the one at exactly 4.75
  // is included: a step leaves out its start and takes in its end. That gives three calls up to
  // 2.9, four from 3 to 3.9 and three from 4 to 4.75.
  anim->Evaluate(2.75f);  // from 2 to 4.75 in one step: every event of every pass, in time order
  EXPECT_EQ(r->calls, (std::vector<std::string>{"Ping", "Amount(2.5)", "Say(hi)", "Count(3)", "Ping", "Amount(2.5)",
                                                "Say(hi)", "Count(3)", "Ping", "Amount(2.5)"}));

  // Once only in a clip that does not loop, however far the state runs on.
  AnimationClip* once = MakeClip("Once", 1, false, {}, {{0.5f, "Ping", 0, 0, ""}});
  Animator* single = Spawn(Controller({}, {Layer("Base", {State("Once", once)})}), "Once");
  // Runs three lengths of the clip in one step, where a looping clip would have fired three times.
  single->Evaluate(3);
  single->Evaluate(1);
  EXPECT_EQ(single->GetComponent<EventReceiver>()->CountOf("Ping"), 1);

  // An event nobody handles is reported; a failing handler is logged and the next events still fire.
  AnimationClip* odd = MakeClip("Odd", 1, false, {}, {{0.1f, "Missing", 0, 0, ""}, {0.2f, "Fail", 0, 0, ""}, {0.3f, "Ping", 0, 0, ""}});
  Animator* oddOne = Spawn(Controller({}, {Layer("Base", {State("Odd", odd)})}), "Odd");
  // Half a second covers all three events, so the one at 0.3 shows that neither the missing
  // receiver nor the exception stopped the rest.
  oddOne->Evaluate(0.5f);
  EXPECT_TRUE(world.log().Contains("Animation event \"Missing\" of clip \"Odd\" on \"Odd\" has no receiver", LogSeverity::Warning));
  EXPECT_TRUE(world.log().Contains("Exception in EventReceiver.Fail on \"Odd\": event handler failed", LogSeverity::Error));
  EXPECT_EQ(oddOne->GetComponent<EventReceiver>()->CountOf("Ping"), 1);
}

TEST_F(AnimatorTest, ClipsDriveTransformsTheActiveFlagAndRegisteredBindings) {
  // Used as a tangent in the flag's curve, it makes the curve a step that holds 1 until the key at
  // 0.5 instead of sliding towards 0.
  const float inf = std::numeric_limits<float>::infinity();
  // The first five curves can be bound, with an empty component name and "Transform" both meaning
  // the transform. The last three fail in different ways: no object at the path, no such property,
  // no such component.
  AnimationClip* clip = MakeClip(
      "Show", 1, false,
      {Curve("Sprite", "", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2)),
       Curve("Sprite", "Transform", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90)),
       Curve("Sprite", "", "localScale.x", AnimationCurve::Constant(0, 1, 3)),
       Curve("Sprite/Flag", "GameObject", "active", AnimationCurve({{0, 1, 0, inf}, {0.5f, 0, 0, 0}})),
       Curve("", "Glow", "intensity", AnimationCurve::Linear(0, 0, 1, 1)),
       Curve("Missing", "", "localPosition.x", AnimationCurve::Constant(0, 1, 1)),
       Curve("Sprite", "", "localPosition.w", AnimationCurve::Constant(0, 1, 1)),
       Curve("", "Light", "range", AnimationCurve::Constant(0, 1, 1))});
  AnimatorController* ctrl = Controller({}, {Layer("Base", {State("Show", clip)})});
  GameObject* hero = GameObject::Create("Hero");
  GameObject* sprite = GameObject::CreateChild("Sprite", hero->transform());
  GameObject* flag = GameObject::CreateChild("Flag", sprite->transform());
  Glow* glow = hero->AddComponent<Glow>();
  // The clip animates y of this position but not x, so the 7 has to survive the writes.
  sprite->transform()->SetLocalPosition({7, 0, 0});
  Animator* anim = hero->AddComponent<Animator>();
  anim->SetController(ctrl);

  // At 0.25 s the ramps give y = 2 * 0.25 = 0.5, an angle of 90 * 0.25 = 22.5 and an intensity of
  // 0.25.
  anim->Evaluate(0.25f);
  Transform* st = sprite->transform();
  EXPECT_FLOAT_EQ(st->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(st->localPosition().x, 7);  // not animated: kept
  EXPECT_NEAR(st->localEulerAngles().z, 22.5f, 1e-4);
  EXPECT_FLOAT_EQ(st->localScale().x, 3);
  EXPECT_FLOAT_EQ(st->localScale().y, 1);
  EXPECT_TRUE(flag->activeSelf());
  EXPECT_FLOAT_EQ(glow->intensity, 0.25f);
  // Now at 0.75 s, past the flag's key at 0.5, so the object is switched off.
  anim->Evaluate(0.5f);
  EXPECT_FALSE(flag->activeSelf());
  EXPECT_FLOAT_EQ(glow->intensity, 0.75f);

  // Each property that cannot be bound is reported once, when the animator binds.
  EXPECT_EQ(world.log().Count("animates Transform.localPosition.x of \"Missing\", but there is no object at that path"), 1);
  EXPECT_EQ(world.log().Count("animates Transform.localPosition.w of \"Sprite\", but Transform has no such property"), 1);
  EXPECT_EQ(world.log().Count("animates Light.range of \"Hero\", but the object has no such component"), 1);
}

TEST_F(AnimatorTest, FrameTracksSetTheirFrameWhenItChanges) {
  AnimationClip* walk = MakeClip("Walk", 0.75f, true);
  AnimationFrameTrack track;
  track.path = "Sprite";
  track.component = "Flipbook";
  track.property = "sprite";
  // Given out of order, so the expected frames also depend on the sorting.
  track.keys = {{0.5f, nullptr, "Walk_2"}, {0, nullptr, "Walk_0"}, {0.25f, nullptr, "Walk_1"}};
  walk->frames = {track};
  AnimationFrameTrack unknown = track;
  // Same track, but for a property no frame binding was registered for; it must be reported
  // without disturbing the valid one.
  unknown.property = "image";
  walk->frames.push_back(unknown);
  // MakeClip already prepared the clip, but before it had any frames, so it has to be done again.
  walk->Prepare();  // sorts the keys
  Animator* a = Spawn(Controller({}, {Layer("Base", {State("Walk", walk)})}));
  Flipbook* book = a->transform()->Find("Sprite")->gameObject()->AddComponent<Flipbook>();
  // The clip time after each step is 0.125, 0.1875, 0.3125, 0.5625 and 0.8125, the last wrapping
  // to 0.0625 in a 0.75 s loop. The second step stays within the first frame, so the set count
  // does not move.
  const struct Step {
    float dt;
    const char* frame;
    int sets;
  } steps[] = {{0.125f, "Walk_0", 1}, {0.0625f, "Walk_0", 1}, {0.125f, "Walk_1", 2}, {0.25f, "Walk_2", 3},
               {0.25f, "Walk_0", 4}};  // the last wraps round the loop
  for (const Step& s : steps) {
    a->Evaluate(s.dt);
    EXPECT_EQ(book->frame, s.frame);
    EXPECT_EQ(book->sets, s.sets);
  }
  EXPECT_EQ(world.log().Count("animates Flipbook.image of \"Sprite\", but no frame binding is registered"), 1);
}

TEST_F(AnimatorTest, UpperLayersBlendOverLowerOnesByWeight) {
  AnimationClip* base = MakeClip("Base", 1, false, {Curve("", "Glow", "intensity", AnimationCurve::Linear(0, 0, 1, 1))});
  AnimationClip* over = MakeClip("Over", 1, false, {Curve("", "Glow", "intensity", AnimationCurve::Constant(0, 1, 1)),
                                                     Curve("", "", "localPosition.z", AnimationCurve::Constant(0, 1, 4))});
  AnimatorControllerLayer effects = Layer("Effects", {State("Over", over)});
  // At half weight the upper layer covers half the distance from the value beneath it to its own.
  effects.weight = 0.5f;
  AnimatorController* ctrl = Controller({}, {Layer("Base", {State("Base", base)}), effects});
  GameObject* go = GameObject::Create("Layered");
  Glow* glow = go->AddComponent<Glow>();
  go->transform()->SetLocalPosition({0, 0, 2});
  Animator* anim = go->AddComponent<Animator>();
  anim->SetController(ctrl);
  anim->Evaluate(0.5f);
  // The lower layer gives 0.5 at half a second, and the upper one pulls that half way to 1, making
  // 0.75.
  EXPECT_FLOAT_EQ(glow->intensity, 0.5f + (1 - 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().z, 3);  // half way from the pose before animation (2) to 4
  anim->SetLayerWeight(1, 0);
  anim->Evaluate(0.25f);
  // The same 0.75 as before, but for another reason: with the upper layer at weight 0 this is the
  // lower ramp alone at 0.75 s.
  EXPECT_FLOAT_EQ(glow->intensity, 0.75f);
  anim->SetLayerWeight(0, 0.25f);  // the first layer always plays in full
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, ParametersByNameAndByHashWithOneWarningPerMistake) {
  // Parameter names are case-sensitive, and the hash can be worked out at compile time.
  static_assert(Animator::StringToHash("Velocity") != Animator::StringToHash("velocity"));
  AnimatorControllerParameter speed = Param("Velocity", T::Float);
  speed.defaultFloat = 1.5f;
  Animator* a = Spawn(Controller({speed, Param("Pick", T::Trigger), Param("Steps", T::Int), Param("Fade", T::Bool)},
                                 {Layer("Base", {State("Idle")})}));
  const int velocity = Animator::StringToHash(std::string("Velocity"));
  // The authored default can be read before anything has been set.
  EXPECT_FLOAT_EQ(a->GetFloat(velocity), 1.5f);
  a->SetFloat(velocity, 2);
  EXPECT_FLOAT_EQ(a->GetFloat("Velocity"), 2);
  a->SetInteger("Steps", 4);
  EXPECT_EQ(a->GetInteger(Animator::StringToHash("Steps")), 4);
  a->SetBool("Fade", true);
  EXPECT_TRUE(a->GetBool("Fade"));
  EXPECT_TRUE(a->HasParameter(velocity));
  EXPECT_FALSE(a->HasParameter(Animator::StringToHash("Nope")));
  EXPECT_EQ(a->parameterCount(), 4);

  // The same mistake three times over yields a single warning, so a call made every frame does not
  // flood the log.
  for (int i = 0; i < 3; ++i) a->SetFloat("Nope", 1);
  EXPECT_EQ(world.log().Count("Animator on \"Hero\": parameter \"Nope\" does not exist"), 1);
  a->SetFloat("Pick", 1);
  a->SetTrigger("Fade");
  EXPECT_TRUE(world.log().Contains("parameter \"Pick\" is a trigger parameter, not a float", LogSeverity::Warning));
  EXPECT_TRUE(world.log().Contains("parameter \"Fade\" is a bool parameter, not a trigger", LogSeverity::Warning));
  // Reading with the wrong type gives 0, not the 4 stored in Steps.
  EXPECT_FLOAT_EQ(a->GetFloat("Steps"), 0);

  // Without a controller the setters do nothing but warn, and the two calls share one warning.
  Animator* bare = Spawn(nullptr, "Bare");
  bare->SetBool("Fade", true);
  bare->SetTrigger("Pick");
  EXPECT_EQ(bare->layerCount(), 0);
  EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).valid);
  EXPECT_EQ(world.log().Count("Animator on \"Bare\" has no controller"), 1);
}

namespace {
// Reads the animated x in Update (last frame's pose) and LateUpdate (this frame's).
class PoseProbe : public Behaviour {
  FP_OBJECT(PoseProbe, Behaviour)
public:
  // Both start at -1, a position the ramp does not produce, so a callback that did not run would
  // be noticed.
  float inUpdate = -1, inLateUpdate = -1;

protected:
  void Update() override { inUpdate = transform()->localPosition().x; }
  void LateUpdate() override { inLateUpdate = transform()->localPosition().x; }
};
}  // namespace

TEST_F(AnimatorTest, TheAnimationStepRunsEveryFrameBetweenUpdateAndLateUpdate) {
  // x equals the elapsed seconds, so each position below can be read as the time the animator has
  // played.
  AnimationClip* ramp = MakeClip("Ramp", 4, false, {Curve("", "", "localPosition.x", AnimationCurve::Linear(0, 0, 4, 4))});
  AnimatorControllerParameter flag = Param("Flag", T::Bool);
  AnimatorController* ctrl = Controller({flag}, {Layer("Base", {State("Ramp", ramp)})});
  Animator* game = Spawn(ctrl, "Game");
  // Shares the controller with the first animator but keeps its own time, so the two can drift
  // apart when game time stops.
  Animator* real = Spawn(ctrl, "Real");
  real->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  PoseProbe* probe = game->gameObject()->AddComponent<PoseProbe>();
  world.Step(4);  // 0.5 s
  EXPECT_FLOAT_EQ(X(game), 0.5f);
  EXPECT_FLOAT_EQ(probe->inLateUpdate, 0.5f);
  // Update runs before the animation step, so in the fourth frame it still sees the pose of the
  // third: 3 * 0.125 = 0.375. LateUpdate already sees 0.5.
  EXPECT_FLOAT_EQ(probe->inUpdate, 0.375f);

  // With game time stopped, four more frames move only the animator on unscaled time, from 0.5 to
  // 1.0.
  Time::SetTimeScale(0);
  world.Step(4);
  EXPECT_FLOAT_EQ(X(game), 0.5f);
  EXPECT_FLOAT_EQ(X(real), 1.0f);
  Time::SetTimeScale(1);

  // Disabled: holds its pose. Enabled again: starts over from the defaults...
  game->SetBool("Flag", true);
  game->SetEnabled(false);
  world.Step(2);
  EXPECT_FLOAT_EQ(X(game), 0.5f);
  game->SetEnabled(true);
  EXPECT_FALSE(game->GetBool("Flag"));
  world.Step();
  // One frame after the restart: 0.125, not 0.625 as it would be had it carried on.
  EXPECT_FLOAT_EQ(X(game), 0.125f);
  // ... unless it keeps its state.
  game->SetKeepAnimatorStateOnDisable(true);
  game->SetBool("Flag", true);
  // This time the whole object is switched off instead of the component; the setting covers that
  // too.
  game->gameObject()->SetActive(false);
  world.Step();
  game->gameObject()->SetActive(true);
  world.Step();
  EXPECT_TRUE(game->GetBool("Flag"));
  // The inactive frame adds nothing: 0.125 was kept, and one more frame makes 0.25.
  EXPECT_FLOAT_EQ(X(game), 0.25f);
  // Switching the animator off and on has neither lost it nor registered it twice.
  EXPECT_EQ(AnimationService::Current().animatorCount(), 2u);
}
