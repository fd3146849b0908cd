#pragma once
// The menus' continue entry with a picture of the level it resumes. At start it
// takes the checkpoint: with none, the entry hides itself and asks the layout
// above to close the gap; otherwise m_Thumbnail shows "Thumb_<level>" from the
// thumbnails atlas of the level's package, its aspect-ratio fitter set to the
// picture's width / height. A missing package, atlas or picture is logged as a
// warning and the entry stays, without a picture. Continue (once) changes to the
// checkpoint level with the HUD scene added on top.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
namespace ui {
class Image;
}
}  // namespace fp

namespace fp::game {

class ContinueItem : public fp::Behaviour {
  FP_OBJECT(ContinueItem, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ContinueItem>& t);

  void Continue();

  fp::Ref<fp::ui::Image> m_Thumbnail;  // with an AspectRatioFitter on its object

  std::string checkpoint;  // where Continue goes
  bool ignore = false;     // Continue has run

protected:
  void Start() override;

private:
  void ShowThumbnail();
};

}  // namespace fp::game
