#include "game/Shell/SliderSetter.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "game/Shell/ISliderTarget.h"

namespace fp::game {

void SliderSetter::Update() {
  fp::Component* component = Slider.get();
  FloatVariable* variable = Variable.get();
  if (!component || !variable) return;
  auto* slider = dynamic_cast<ISliderTarget*>(component);
  if (!slider) {
    if (!warned_)
      fp::Log::Warning("[WARN] [SHELL] SliderSetter on \"{}\": {} is not a slider", gameObject()->name(),
                       component->GetType().name);
    warned_ = true;
    return;
  }
  slider->SetValue(variable->Value());
}

void SliderSetter::Reflect(fp::TypeBuilder<SliderSetter>& t) {
  t.Field("Slider", &SliderSetter::Slider).Field("Variable", &SliderSetter::Variable);
}

}  // namespace fp::game
