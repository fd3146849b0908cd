#pragma once
// An animator controller: the parameters, layers, states and transitions that
// Animator components play. An asset, shared by every animator that uses it;
// each animator keeps its own parameter values and playback (Animator.h).
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Velocity", "type": "Float"}, {"name": "Pick", "type": "Trigger"}],
//     "layers": [{"name": "Base", "defaultState": "Idle", "states": [
//       {"name": "Idle", "clip": {"asset": "Animations/Hero Idle.json"}, "transitions": [
//         {"destination": "Walk", "conditions": [{"mode": "Greater", "parameter": "Velocity", "threshold": 0.1}],
//          "duration": 0.1}]},
//       {"name": "Walk", "clip": {"asset": "Animations/Hero Walk.json"}}],
//       "anyStateTransitions": [{"destination": "Pick", "conditions": [{"mode": "If", "parameter": "Pick"}]}]}]}}
//
// docs/animation.md describes every field and the playback rules. A fault that
// the JSON reader cannot see (a transition to a state that does not exist, a
// condition on an unknown parameter or of the wrong kind) is logged with the
// file and its JSON path when the controller loads, and that transition or
// condition is left out.

#include "engine/animation/NamedEnum.h"
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace fp {

class AnimationClip;
class AnimatorStateBehaviour;

enum class AnimatorControllerParameterType : int { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
FP_NAMED_ENUM_CODEC(AnimatorControllerParameterType);

enum class AnimatorConditionMode : int { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
FP_NAMED_ENUM_CODEC(AnimatorConditionMode);

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // also the starting state of a trigger
  static void Reflect(StructBuilder<AnimatorControllerParameter>& s);
};

// If / IfNot test a bool or trigger; Greater, Less, Equals, NotEqual compare a
// float or int with `threshold` (an int parameter compares with the threshold
// rounded to the nearest whole number).
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  static void Reflect(StructBuilder<AnimatorCondition>& s);
};

struct AnimatorStateTransition {
  std::string destination;                  // a state of the same layer
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time, the transition may only start when the source state's
  // normalised time reaches `exitTime`: below 1, at that fraction of every pass;
  // from 1 on, at any time after it.
  bool hasExitTime = false;
  float exitTime = 1;
  // Length of the cross-fade: seconds, or a fraction of the source state's length
  // when `fixedDuration` is false. 0 switches at once.
  float duration = 0;
  bool fixedDuration = true;
  float offset = 0;  // normalised time at which the destination starts
  // Any-state transitions only: whether one may restart the state already playing.
  bool canTransitionToSelf = false;
  static void Reflect(StructBuilder<AnimatorStateTransition>& s);
};

struct AnimatorState {
  std::string name;
  std::string tag;
  Ref<AnimationClip> clip;  // none: an empty state, 1 s long
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying `speed`; empty: none
  std::vector<AnimatorStateTransition> transitions;
  // Assets ({"asset": path}) or written in place ({"type": "T", "fields": {...}}).
  std::vector<Ref<AnimatorStateBehaviour>> behaviours;
  static void Reflect(StructBuilder<AnimatorState>& s);
};

struct AnimatorControllerLayer {
  std::string name;
  float weight = 1;  // the first layer always plays at weight 1
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;  // checked before the state's own
  static void Reflect(StructBuilder<AnimatorControllerLayer>& s);
};

// The controller in the form the animators run: names hashed, references to
// states and parameters as indices. Rebuilt by Compile().
struct CompiledController;

class AnimatorController : public Asset {
  FP_OBJECT(AnimatorController, Asset)
public:
  AnimatorController();
  ~AnimatorController() override;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  // Call after changing the lists in code (loading does it). Faults are logged
  // and left out. Animators using the controller rebind on their next update.
  void Compile();
  const CompiledController& compiled() const;
  // Increases with every Compile, so animators notice.
  uint32_t version() const { return version_; }

  // Every clip the states play, once each.
  std::vector<AnimationClip*> animationClips() const;

  static void Reflect(TypeBuilder<AnimatorController>& t);

protected:
  void OnLoaded() override { Compile(); }
  // Destroys the behaviours that were written in place in the file.
  void OnDestroy() override;

private:
  std::unique_ptr<CompiledController> compiled_;
  uint32_t version_ = 0;
};

}  // namespace fp
