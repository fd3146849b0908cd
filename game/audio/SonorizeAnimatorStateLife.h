#pragma once
// Plays `stateEnter` / `stateExit` (positional one-shot at the animated object,
// volume 1, no delay, default group) when the animator state it is listed on is
// entered or left. Listed in a controller state's "behaviours", usually written
// in place: {"type": "SonorizeAnimatorStateLife", "fields": {"stateEnter": {"asset": ...}}}.
// One instance serves every animator of the controller: it keeps no state.

#include "engine/animation/AnimatorStateBehaviour.h"
#include "engine/core/Ref.h"

namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class SonorizeAnimatorStateLife : public fp::AnimatorStateBehaviour {
  FP_OBJECT(SonorizeAnimatorStateLife, fp::AnimatorStateBehaviour)
public:
  static void Reflect(fp::TypeBuilder<SonorizeAnimatorStateLife>& t);
  fp::Ref<fp::audio::AudioClip> stateEnter, stateExit;

  void OnStateEnter(fp::Animator* animator, const fp::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(fp::Animator* animator, const fp::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace fp::game
