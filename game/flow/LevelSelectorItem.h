#pragma once
// One entry of the level selector (CompleteListLevelSelector::Item): the button
// with its thumbnail, checkpoint flag and level number, found by child path the
// first time the entry is used. A child a template lacks leaves its part out;
// the setters then do nothing.

#include "engine/animation/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fp {
class AspectRatioFitter;
class Button;
class Sprite;
class Text;
template <class T>
class TypeBuilder;
namespace ui {
class Image;
}
}  // namespace fp

namespace fp::game {

class LevelSelectorItem : public fp::Behaviour {
  FP_OBJECT_NAMED(LevelSelectorItem, fp::Behaviour, "CompleteListLevelSelector.Item")
public:
  static void Reflect(fp::TypeBuilder<LevelSelectorItem>& t);

  fp::Ref<fp::Button> m_Button;              // the entry itself
  fp::Ref<fp::ui::Image> m_Thumbnail;        // "Fill/Thumbnail"
  fp::Ref<fp::AspectRatioFitter> m_Fitter;   // on the thumbnail
  fp::Ref<fp::ui::Image> m_Checkpoint;       // "Flag"
  fp::Ref<fp::Text> m_Number;                // "Text"

  fp::Button* button();
  // The sprite, and the fitter's ratio to the sprite's width / height.
  void SetThumbnail(fp::Sprite* sprite);
  fp::Sprite* thumbnail();
  void SetCheckpoint(bool shown);
  bool checkpoint();
  // At least two digits: 1 reads "01", 123 "123".
  void SetNumber(int n);

  // The running shake and the position it started from, so a new shake first
  // puts the entry back.
  fp::Tween shake;
  fp::Vector2 shakeOrigin{0, 0};

protected:
  void Awake() override;

private:
  void Bind();
  bool bound_ = false;
};

}  // namespace fp::game
