/*
 * Turns a shared number into an image's fill fraction, reading all three references afresh each
 * frame.
 */
#include "game/Shell/ImageFillSetter.h"

#include "engine/assets/Reflect.h"

#include <algorithm>

namespace fp::game {

float ImageFillSetter::InverseLerp(float a, float b, float value) {
  // Equal bounds would divide by zero below.
  if (a == b) return 0;
  // Reversed bounds work too: a = 10, b = 0, value = 4 gives -6 / -10 = 0.6.
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

void ImageFillSetter::Update() {
  if (fp::ui::Image* image = Image.get()) image->SetFillAmount(InverseLerp(Min.Value(), Max.Value(), Variable.Value()));
}

void ImageFillSetter::Reflect(fp::TypeBuilder<ImageFillSetter>& t) {
  t.Field("Variable", &ImageFillSetter::Variable)
      .Field("Min", &ImageFillSetter::Min)
      .Field("Max", &ImageFillSetter::Max)
      .Field("Image", &ImageFillSetter::Image);
}

}  // namespace fp::game
