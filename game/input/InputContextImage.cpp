/*
 * Shows the sprite assigned to the kind of input it is told about.
 */
#include "game/input/InputContextImage.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace fp::game {

void InputContextImage::Reflect(fp::TypeBuilder<InputContextImage>& t) {
  t.Field("targetGraphic", &InputContextImage::targetGraphic)
      .Field("touch", &InputContextImage::touch)
      .Field("keyboard", &InputContextImage::keyboard)
      .Field("joystick", &InputContextImage::joystick);
}

void InputContextImage::Reset() {
  targetGraphic = GetComponent<fp::ui::Image>();
  // All three kinds start out with the image's present sprite, so switching input changes nothing
  // until others are assigned.
  if (fp::ui::Image* image = targetGraphic.get()) touch = keyboard = joystick = image->sprite();
}

void InputContextImage::OnInputChangedUpdate(InputContext::InputType inputChoice) {
  // Without a target image the change is ignored.
  fp::ui::Image* image = targetGraphic.get();
  if (!image) return;
  switch (inputChoice) {
    // An unassigned sprite is passed on as null; there is no fallback to another kind's.
    case InputContext::InputType::Joystick: image->SetSprite(joystick.get()); break;
    case InputContext::InputType::Keyboard: image->SetSprite(keyboard.get()); break;
    case InputContext::InputType::Touch: image->SetSprite(touch.get()); break;
  }
}

}  // namespace fp::game
