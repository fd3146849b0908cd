#pragma once
// Components, state behaviours and builders shared by the animation tests.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateBehaviour.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace fp::test {

// tests/data (set by ctest through FLAGPEAK_TEST_DATA).
std::string AnimationDataDir();

// Receives animation events; every call is recorded as "Name" or "Name(arg)".
class EventReceiver : public Behaviour {
  FP_OBJECT(EventReceiver, Behaviour)
public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Amount(float v);
  void Count(int v) { calls.push_back("Count(" + std::to_string(v) + ")"); }
  void Say(std::string s) { calls.push_back("Say(" + s + ")"); }
  void Fail() { throw std::runtime_error("event handler failed"); }
  int CountOf(const std::string& call) const;
  static void Reflect(TypeBuilder<EventReceiver>& t);
};

// A component with a property that only a registered binding can reach.
class Glow : public Behaviour {
  FP_OBJECT(Glow, Behaviour)
public:
  float intensity = 0;
};

// A sprite stand-in for frame tracks: the frame in force and how often it was set.
class Flipbook : public Behaviour {
  FP_OBJECT(Flipbook, Behaviour)
public:
  int key = -1;
  std::string frame;
  int sets = 0;
};

// Records every callback as "<label>:<call>" in one list for all animators.
class StateLog : public AnimatorStateBehaviour {
  FP_OBJECT(StateLog, AnimatorStateBehaviour)
public:
  std::string m_Label;
  bool m_Throw = false;  // OnStateEnter throws after recording
  static std::vector<std::string>& Calls();
  void OnStateEnter(Animator* animator, const AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Animator* animator, const AnimatorStateInfo& state, int layer) override;
  void OnStateExit(Animator* animator, const AnimatorStateInfo& state, int layer) override;
  static void Reflect(TypeBuilder<StateLog>& t);
};

// Destroys the animator's object when its state is left (the marker's closing state).
class DestroyOnExit : public AnimatorStateBehaviour {
  FP_OBJECT(DestroyOnExit, AnimatorStateBehaviour)
public:
  void OnStateExit(Animator* animator, const AnimatorStateInfo& state, int layer) override;
};

void RegisterAnimationFixtures();

// ---- Builders (assets live until the context ends) ----

template <class T>
T* MakeAsset(const std::string& name) {
  T* t = Asset::CreateInstance<T>();
  t->SetName(name);
  t->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  return t;
}

// A clip of `length` seconds with the given curves and events.
AnimationClip* MakeClip(const std::string& name, float length, bool loop, std::vector<AnimationCurveBinding> curves = {},
                        std::vector<AnimationEvent> events = {});
AnimationCurveBinding Curve(const std::string& path, const std::string& component, const std::string& property,
                            AnimationCurve curve);
AnimatorControllerParameter Param(const std::string& name, AnimatorControllerParameterType type);
AnimatorState State(const std::string& name, AnimationClip* clip = nullptr);
AnimatorStateTransition To(const std::string& destination, std::vector<AnimatorCondition> conditions = {});
AnimatorCondition When(AnimatorConditionMode mode, const std::string& parameter, float threshold = 0);

}  // namespace fp::test
