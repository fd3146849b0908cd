#pragma once
// A package's entry in the phone menus: icon, title, and either the "new" mark
// (nothing played yet) or the progress "c/n" with its bar and the flag when the
// checkpoint lies in the package. Its button calls Open, which shows the level
// selector on this package.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
namespace ui {
class Image;
}
}  // namespace fp

namespace fp::game {

class CompleteListLevelSelector;
class PackageData;

class PackageItemMobile : public fp::Behaviour {
  FP_OBJECT(PackageItemMobile, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<PackageItemMobile>& t);

  void Open();

  fp::Ref<PackageData> m_Pack;
  fp::Ref<CompleteListLevelSelector> m_Selector;
  fp::Ref<fp::GameObject> m_Flag, m_News, m_Progress;
  fp::Ref<fp::ui::Image> m_Thumbnail, m_ProgressBar;
  fp::Ref<fp::Text> m_Title, m_ProgressText, m_ProgressTextAlt;

protected:
  void Awake() override;
};

}  // namespace fp::game
