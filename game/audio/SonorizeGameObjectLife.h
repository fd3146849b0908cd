#pragma once
// Plays a clip (positional one-shot at the object, volume 1, default group) at
// each lifecycle, trigger and UI event moment that has one set. The UI events
// come from the event system: the object needs something its raycasters hit (a
// UI graphic, or a collider under a camera's PhysicsRaycaster), and submit and
// cancel go to the selected object.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class SonorizeGameObjectLife : public fp::Behaviour,
                               public fp::IPointerClickHandler,
                               public fp::IPointerEnterHandler,
                               public fp::IPointerExitHandler,
                               public fp::IPointerDownHandler,
                               public fp::IPointerUpHandler,
                               public fp::ISubmitHandler,
                               public fp::ICancelHandler {
  FP_OBJECT(SonorizeGameObjectLife, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<SonorizeGameObjectLife>& t);

  fp::Ref<fp::audio::AudioClip> monoAwakened, monoEnabled, monoStarted, monoDisabled, monoDestroyed, triggerEnter,
      pointerClicked, pointerEnter, pointerExit, pointerDown, pointerUp, submit, cancel;

  void OnPointerClick(fp::PointerEventData&) override { PlayHere(pointerClicked); }
  void OnPointerEnter(fp::PointerEventData&) override { PlayHere(pointerEnter); }
  void OnPointerExit(fp::PointerEventData&) override { PlayHere(pointerExit); }
  void OnPointerDown(fp::PointerEventData&) override { PlayHere(pointerDown); }
  void OnPointerUp(fp::PointerEventData&) override { PlayHere(pointerUp); }
  void OnSubmit(fp::BaseEventData&) override { PlayHere(submit); }
  void OnCancel(fp::BaseEventData&) override { PlayHere(cancel); }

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
