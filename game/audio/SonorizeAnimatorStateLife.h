#pragma once
// Plays `stateEnter` / `stateExit` (positional one-shot at the animated object)
// when the animation state it is attached to is entered or left.
// Seam: the animator's state behaviours are not in the engine yet; until they
// are, this is an asset the animator will call through OnStateEnter/OnStateExit
// with the animated object.

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace fp {
class GameObject;
}
namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class SonorizeAnimatorStateLife : public fp::Asset {
  FP_OBJECT(SonorizeAnimatorStateLife, fp::Asset)
public:
  static void Reflect(fp::TypeBuilder<SonorizeAnimatorStateLife>& t);
  fp::Ref<fp::audio::AudioClip> stateEnter, stateExit;

  void OnStateEnter(fp::GameObject* animated);
  void OnStateExit(fp::GameObject* animated);
};

}  // namespace fp::game
