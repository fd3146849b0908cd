#pragma once
// A mute button: ToggleMute switches the master volume between its default and
// muted, and the button shows the `on` or `off` sprite and text. The master
// volume counts as off below half the default's loudness, compared as linear
// gains: the volumes are decibels, and half of a negative default in decibels
// would be louder than the default itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Locate/LocalizedString.h"

namespace fp {
class Sprite;
class Text;
template <class T>
class TypeBuilder;
namespace ui {
class Image;
}
}  // namespace fp

namespace fp::game {

class ActionMusicToggle : public fp::Behaviour {
  FP_OBJECT(ActionMusicToggle, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ActionMusicToggle>& t);

  void ToggleMute();
  // Whether the master volume is below half the default's linear gain.
  static bool IsMuted();

  fp::Ref<fp::Text> text;
  Locate::LocalizedString textOn, textOff;
  fp::Ref<fp::ui::Image> image;
  fp::Ref<fp::Sprite> on, off;

protected:
  void OnEnable() override;

private:
  void Show(bool muted);
};

}  // namespace fp::game
