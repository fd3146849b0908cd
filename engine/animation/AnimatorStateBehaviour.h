#pragma once
// Game code attached to an animator state: subclass it, register the subclass,
// and list it in the state's "behaviours". The animator calls OnStateEnter when a
// state starts playing (a transition into it begins, Play, or the animator
// starts in it), OnStateUpdate at every animation step while it plays (after
// OnStateEnter in the step it starts), and OnStateExit when it stops (the
// transition out of it completes, or Play moves elsewhere).
//
// One instance serves every animator that uses the controller, so keep
// per-animator state on the animator's object, not in the behaviour. Calls come
// from the animation step (after Update and routines, before LateUpdate); an
// exception is logged and the other calls go on.

#include "engine/assets/Asset.h"

namespace fp {

class Animator;
struct AnimatorStateInfo;

class AnimatorStateBehaviour : public Asset {
  FP_OBJECT(AnimatorStateBehaviour, Asset)
public:
  virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}

private:
  friend class AnimatorController;
  friend struct AnimatorStateBehaviourReader;
  // Behaviours written in place in a controller file belong to that controller.
  bool ownedByController_ = false;
};

}  // namespace fp
