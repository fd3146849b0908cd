#pragma once
// A button hint picture that follows the kind of input in use: the touch,
// keyboard or controller sprite on `targetGraphic`.

#include "engine/core/Ref.h"
#include "game/input/InputContextSwapBase.h"

namespace fp {
class Sprite;
namespace ui {
class Image;
}
}  // namespace fp

namespace fp::game {

class InputContextImage : public InputContextSwapBase {
  FP_OBJECT(InputContextImage, InputContextSwapBase)
public:
  static void Reflect(fp::TypeBuilder<InputContextImage>& t);

  // The editor's reset: the image on this object becomes the target, and its
  // current sprite every kind's sprite (a starting point to replace per kind).
  void Reset();

  fp::Ref<fp::ui::Image> targetGraphic;
  fp::Ref<fp::Sprite> touch, keyboard, joystick;

protected:
  void OnInputChangedUpdate(InputContext::InputType inputChoice) override;
};

}  // namespace fp::game
