#pragma once
// The end screen after a package's last level: a completion page (the
// package's icon and "{0}" filled with its title), then, on ContinueMore, a
// second page saying more packages wait (DiscoverNewChallegens) or more is to
// come (MoreToCome: the last package, or none known), shown behind a flash;
// Continue shows the title again for the rest of the run and leaves to m_Scene.
// PlayedPack is set by whoever leaves a package for this screen (the level
// controller, the next-level action).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Locate/LocalizedString.h"

#include <string>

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

class PackageData;

class EndMenu : public fp::Behaviour {
  FP_OBJECT(EndMenu, fp::Behaviour)
public:
  enum class Page : int { MoreToCome = 0, DiscoverNewChallegens = 1 };
  static void Reflect(fp::TypeBuilder<EndMenu>& t);

  static inline fp::Ref<PackageData> PlayedPack;  // the package just finished, or none

  void ContinueMore();
  void Continue();

  Page m_EndType = Page::MoreToCome;
  fp::Ref<fp::GameObject> m_Flash;
  std::string m_Scene = "Menus_Mobile";
  fp::Ref<fp::GameObject> m_CompletePage, m_MorePage;
  fp::Ref<fp::ui::Image> m_CompleteImage;
  fp::Ref<fp::Text> m_CompleteText;
  Locate::LocalizedString m_CompleteString;
  fp::Ref<fp::Text> m_MoreText;
  Locate::LocalizedString m_MoreToComeString, m_DiscoverNewChallegensString;
  bool lock1 = false, lock2 = false;  // ContinueMore, Continue: once each

protected:
  void OnEnable() override;

private:
  fp::Routine ShowMorePage();
};

}  // namespace fp::game
