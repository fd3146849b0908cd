#pragma once
// Shows a shared number as an image's fill: every frame the fill amount is the
// inverse interpolation of Variable between Min and Max, clamped to [0, 1] (0 when
// Min equals Max). Without an image it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Shell/FloatReference.h"

namespace fp::game {

class ImageFillSetter : public fp::Behaviour {
  FP_OBJECT(ImageFillSetter, fp::Behaviour)
public:
  FloatReference Variable;
  FloatReference Min;
  FloatReference Max;
  fp::Ref<fp::ui::Image> Image;

  // (value - a) / (b - a) clamped to [0, 1]; 0 when a equals b.
  static float InverseLerp(float a, float b, float value);

  static void Reflect(fp::TypeBuilder<ImageFillSetter>& t);

protected:
  void Update();
};

}  // namespace fp::game
