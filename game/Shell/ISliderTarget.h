#pragma once
// A control that shows a value on a slider: the seam through which SliderSetter
// pushes a shared number into the UI. The slider widget implements it.

namespace fp::game {

class ISliderTarget {
public:
  virtual ~ISliderTarget() = default;
  virtual void SetValue(float value) = 0;
};

}  // namespace fp::game
