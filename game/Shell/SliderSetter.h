#pragma once
// Shows a shared number on a slider: every frame, when both are set, the
// slider's value becomes Variable's value (clamped to the slider's range). The
// slider reports a change only when the value moved, so its handlers do not run
// every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/Shell/FloatVariable.h"

namespace fp::game {

class SliderSetter : public fp::Behaviour {
  FP_OBJECT(SliderSetter, fp::Behaviour)
public:
  fp::Ref<fp::Slider> Slider;
  fp::Ref<FloatVariable> Variable;

  static void Reflect(fp::TypeBuilder<SliderSetter>& t);

protected:
  void Update();
};

}  // namespace fp::game
