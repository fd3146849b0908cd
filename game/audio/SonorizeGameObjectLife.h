#pragma once
// Plays a clip (positional one-shot at the object, volume 1, default group) at
// each lifecycle, trigger and pointer moment that has one set. The pointer,
// submit and cancel handlers are public operations for the UI event system
// (a later module) to call.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class SonorizeGameObjectLife : public fp::Behaviour {
  FP_OBJECT(SonorizeGameObjectLife, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<SonorizeGameObjectLife>& t);

  fp::Ref<fp::audio::AudioClip> monoAwakened, monoEnabled, monoStarted, monoDisabled, monoDestroyed, triggerEnter,
      pointerClicked, pointerEnter, pointerExit, pointerDown, pointerUp, submit, cancel;

  void OnPointerClick() { PlayHere(pointerClicked); }
  void OnPointerEnter() { PlayHere(pointerEnter); }
  void OnPointerExit() { PlayHere(pointerExit); }
  void OnPointerDown() { PlayHere(pointerDown); }
  void OnPointerUp() { PlayHere(pointerUp); }
  void OnSubmit() { PlayHere(submit); }
  void OnCancel() { PlayHere(cancel); }

protected:
  void Awake() override { PlayHere(monoAwakened); }
  void OnEnable() override { PlayHere(monoEnabled); }
  void Start() override { PlayHere(monoStarted); }
  void OnDisable() override { PlayHere(monoDisabled); }
  void OnDestroy() override { PlayHere(monoDestroyed); }
  void OnTriggerEnter(fp::Collider*) override { PlayHere(triggerEnter); }

private:
  void PlayHere(const fp::Ref<fp::audio::AudioClip>& clip);
};

}  // namespace fp::game
