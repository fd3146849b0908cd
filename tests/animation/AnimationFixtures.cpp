/*
 * Supplies the animation tests with recording components, state behaviours and short builders for
 * clips and controllers. RegisterAnimationFixtures has to run before the tests use them, as it
 * registers the types and the property bindings for Glow and Flipbook. Events end up in each
 * receiver's own list, while state callbacks from all animators share the one behind
 * StateLog::Calls.
 */
#include "tests/animation/AnimationFixtures.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstdlib>

namespace fp::test {

std::string AnimationDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  // The fallback is a relative path, so it depends on the working directory.
  return d ? d : "tests/data";
}

void EventReceiver::Amount(float v) {
  char buf[32];
  // %g drops trailing zeros: 2.5f is recorded as "Amount(2.5)", the text tests must match.
  std::snprintf(buf, sizeof buf, "Amount(%g)", v);
  calls.push_back(buf);
}

int EventReceiver::CountOf(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void EventReceiver::Reflect(TypeBuilder<EventReceiver>& t) {
  t.Operation("Ping", &EventReceiver::Ping)
      .Operation("Amount", &EventReceiver::Amount)
      .Operation("Count", &EventReceiver::Count)
      .Operation("Say", &EventReceiver::Say)
      .Operation("Fail", &EventReceiver::Fail);
}

std::vector<std::string>& StateLog::Calls() {
  // This list outlives a single test, so whoever compares it must clear it first.
  static std::vector<std::string> calls;
  return calls;
}

void StateLog::OnStateEnter(Animator*, const AnimatorStateInfo&, int) {
  // Recorded before the throw, so a failing enter still shows up in the list.
  Calls().push_back(m_Label + ":enter");
  if (m_Throw) throw std::runtime_error("behaviour failed");
}
void StateLog::OnStateUpdate(Animator*, const AnimatorStateInfo&, int) { Calls().push_back(m_Label + ":update"); }
void StateLog::OnStateExit(Animator*, const AnimatorStateInfo&, int) { Calls().push_back(m_Label + ":exit"); }

void StateLog::Reflect(TypeBuilder<StateLog>& t) { t.Field("m_Label", &StateLog::m_Label).Field("m_Throw", &StateLog::m_Throw); }

void DestroyOnExit::OnStateExit(Animator* animator, const AnimatorStateInfo&, int) {
  // Destroys inside the callback, while the animator is still in the middle of its step.
  Object::DestroyImmediate(animator->gameObject());
}

void RegisterAnimationFixtures() {
  RegisterAnimationTypes();
  TypeRegistry::Get().Register<EventReceiver>();
  TypeRegistry::Get().Register<Glow>();
  TypeRegistry::Get().Register<Flipbook>();
  TypeRegistry::Get().Register<StateLog>();
  TypeRegistry::Get().Register<DestroyOnExit>();
  AnimationBindings::Register(
      "Glow", "intensity", [](Component* c, float v) { static_cast<Glow*>(c)->intensity = v; },
      [](const Component* c) { return static_cast<const Glow*>(c)->intensity; });
  // `key` indexes the track's keys as they stand after Prepare has sorted them. `sets` counts
  // every call, which lets a test notice a frame being written again without a change.
  AnimationBindings::RegisterFrames("Flipbook", "sprite", [](Component* c, const AnimationFrameTrack& track, int key) {
    auto* f = static_cast<Flipbook*>(c);
    f->key = key;
    f->frame = track.keys[size_t(key)].name;
    ++f->sets;
  });
}

AnimationClip* MakeClip(const std::string& name, float length, bool loop, std::vector<AnimationCurveBinding> curves,
                        std::vector<AnimationEvent> events) {
  auto* clip = MakeAsset<AnimationClip>(name);
  clip->authoredLength = length;
  clip->loop = loop;
  clip->curves = std::move(curves);
  clip->events = std::move(events);
  // Runs once curves and events are in place. Frame tracks added to the clip afterwards need
  // another Prepare.
  clip->Prepare();
  return clip;
}

AnimationCurveBinding Curve(const std::string& path, const std::string& component, const std::string& property,
                            AnimationCurve curve) {
  AnimationCurveBinding b;
  b.path = path;
  b.component = component;
  b.property = property;
  b.curve = std::move(curve);
  return b;
}

AnimatorControllerParameter Param(const std::string& name, AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = name;
  p.type = type;
  return p;
}

AnimatorState State(const std::string& name, AnimationClip* clip) {
  AnimatorState s;
  s.name = name;
  s.clip = clip;
  return s;
}

AnimatorStateTransition To(const std::string& destination, std::vector<AnimatorCondition> conditions) {
  // Exit time, duration and the self-transition flag keep their defaults; callers change them on
  // the returned value.
  AnimatorStateTransition t;
  t.destination = destination;
  t.conditions = std::move(conditions);
  return t;
}

AnimatorCondition When(AnimatorConditionMode mode, const std::string& parameter, float threshold) {
  AnimatorCondition c;
  c.mode = mode;
  c.parameter = parameter;
  c.threshold = threshold;
  return c;
}

}  // namespace fp::test
