/*
 * Each frame pulls the variable's current value and hands it to the slider; nothing flows back
 * from slider to variable.
 */
#include "game/Shell/SliderSetter.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void SliderSetter::Update() {
  fp::Slider* slider = Slider.get();
  FloatVariable* variable = Variable.get();
  if (!slider || !variable) return;
  // Value() is virtual, so a variable that shapes its value, such as a clamped one, shows the
  // shaped number.
  slider->SetValue(variable->Value());
}

void SliderSetter::Reflect(fp::TypeBuilder<SliderSetter>& t) {
  t.Field("Slider", &SliderSetter::Slider).Field("Variable", &SliderSetter::Variable);
}

}  // namespace fp::game
