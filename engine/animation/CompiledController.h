#pragma once
// The run-time form of an AnimatorController (private to this module): names
// hashed once, states and parameters referred to by index.

#include "engine/animation/AnimatorController.h"

#include <string>
#include <vector>

namespace fp {

struct CompiledParameter {
  std::string name;
  int hash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct CompiledCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int thresholdInt = 0;
};

struct CompiledTransition {
  int destination = -1;
  std::vector<CompiledCondition> conditions;
  std::vector<int> triggers;  // trigger parameters the transition consumes when it starts
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
  bool fixedDuration = true;
  float offset = 0;
  bool canTransitionToSelf = false;
};

struct CompiledState {
  std::string name;
  int shortNameHash = 0;
  int fullPathHash = 0;
  int tagHash = 0;
  Ref<AnimationClip> clip;
  float speed = 1;
  int speedParameter = -1;
  std::vector<CompiledTransition> transitions;
  std::vector<Ref<AnimatorStateBehaviour>> behaviours;
};

struct CompiledLayer {
  std::string name;
  int hash = 0;
  float weight = 1;
  int defaultState = 0;
  std::vector<CompiledState> states;
  std::vector<CompiledTransition> anyStateTransitions;

  // By short or full-path hash; -1 when absent.
  int FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
  }
};

struct CompiledController {
  std::vector<CompiledParameter> parameters;
  std::vector<CompiledLayer> layers;

  int FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace fp
