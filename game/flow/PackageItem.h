#pragma once
// A package's entry in the desktop menus: icon, title, progress "c/n" with its
// bar, the flag when the checkpoint lies in the package, and a "new" mark
// while nothing of it was played. Its button calls Open, which shows the level
// selector on this package. The icon gets a material of its own, so its
// "_Saturation" can be set per entry.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
class GameObject;
class Material;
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

class PackageItem : public fp::Behaviour {
  FP_OBJECT(PackageItem, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<PackageItem>& t);

  void Open();

  fp::Ref<PackageData> m_Pack;
  fp::Ref<CompleteListLevelSelector> m_Selector;
  fp::Ref<fp::GameObject> m_Flag, m_Progress, m_New;
  fp::Ref<fp::ui::Image> m_Thumbnail, m_ProgressBar;
  fp::Ref<fp::Text> m_Title, m_ProgressText, m_ProgressTextAlt;

  bool continueHere = false;
  bool anyLevelPlayed = false;
  fp::Ref<fp::Material> material;  // the thumbnail's own copy

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

private:
  void Refresh();
};

}  // namespace fp::game
