#pragma once
// Shows a shared number on a slider: every frame, when both are set, the
// slider's value becomes Variable's value. `Slider` names the component that
// draws the slider; one that is not an ISliderTarget is logged once and left alone.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/FloatVariable.h"

namespace fp::game {

class SliderSetter : public fp::Behaviour {
  FP_OBJECT(SliderSetter, fp::Behaviour)
public:
  fp::Ref<fp::Component> Slider;
  fp::Ref<FloatVariable> Variable;

  static void Reflect(fp::TypeBuilder<SliderSetter>& t);

protected:
  void Update();

private:
  bool warned_ = false;
};

}  // namespace fp::game
