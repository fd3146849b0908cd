#pragma once
// Clips for a button: enter, press, exit. Its pointer handlers play nothing
// (the button widget of the UI module reads the clips). Seam: the UI button
// arrives with a later module; the handlers are public operations until then.

#include "engine/core/Behaviour.h"
#include "game/audio/SoundClip.h"

namespace fp::game {

class SoundClipButton : public fp::Behaviour {
  FP_OBJECT(SoundClipButton, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<SoundClipButton>& t);
  SoundClip enter, press, exit;

  void OnPointerClick() {}
  void OnPointerEnter() {}
  void OnPointerExit() {}
};

}  // namespace fp::game
