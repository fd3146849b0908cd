#pragma once
// A page presenting one package before its first play: the package's icon,
// "{0}" of m_FormatString filled with its title ("Thanks for choosing {0}!"),
// and its description. PlayNow closes the page and opens the level selector on
// the package. The texts are filled each time the page is enabled, and again
// when the package changes while it is shown, so one page serves every package
// (the menus set Pack, then activate it).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Locate/LocalizedString.h"

namespace fp {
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

class ExcellentChoiceMenu : public fp::Behaviour {
  FP_OBJECT(ExcellentChoiceMenu, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ExcellentChoiceMenu>& t);

  PackageData* Pack() const { return m_Pack.get(); }
  void SetPack(PackageData* pack);

  // Closes the page (its PageBehaviour, when it has one) and shows the level
  // selector on the package.
  void PlayNow();

  fp::Ref<PackageData> m_Pack;
  fp::Ref<CompleteListLevelSelector> m_LevelSelect;
  fp::Ref<fp::ui::Image> m_Image;
  fp::Ref<fp::Text> m_Title;        // the format filled with the package title
  fp::Ref<fp::Text> m_Description;  // the package's description, or none
  Locate::LocalizedString m_FormatString = "THANKS_FOR_CHOSING";

protected:
  void OnEnable() override;

private:
  void Show();
};

}  // namespace fp::game
