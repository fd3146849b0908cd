/*
 * Runs the end screen's two pages. OnEnable reads the static PlayedPack, chooses the message for
 * the second page and fills the first; ContinueMore writes that message and starts the coroutine
 * that swaps the pages; Continue leaves for m_Scene. ContinueMore relies on the m_EndType that
 * OnEnable sets. Nothing here clears the two locks, so enabling the same instance again does not
 * rearm either step.
 */
#include "game/flow/EndMenu.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Transition.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/util/DisableByTheRestOfTheSession.h"

namespace fp::game {

namespace {
constexpr float kFlashSeconds = 0.3f;  // game time between the flash and the second page
}  // namespace

void EndMenu::Reflect(fp::TypeBuilder<EndMenu>& t) {
  t.Field("m_Flash", &EndMenu::m_Flash)
      .Field("m_Scene", &EndMenu::m_Scene)
      .Field("m_CompletePage", &EndMenu::m_CompletePage)
      .Field("m_MorePage", &EndMenu::m_MorePage)
      .Field("m_CompleteImage", &EndMenu::m_CompleteImage)
      .Field("m_CompleteText", &EndMenu::m_CompleteText)
      .Field("m_CompleteString", &EndMenu::m_CompleteString)
      .Field("m_MoreText", &EndMenu::m_MoreText)
      .Field("m_MoreToComeString", &EndMenu::m_MoreToComeString)
      .Field("m_DiscoverNewChallegensString", &EndMenu::m_DiscoverNewChallegensString)
      .Operation("ContinueMore", &EndMenu::ContinueMore)
      .Operation("Continue", &EndMenu::Continue);
}

void EndMenu::OnEnable() {
  PackageData* pack = PlayedPack.get();
  if (!pack) {
    // With no package the first page has nothing to present, so the second is started at once;
    // this uses up lock1, and a later ContinueMore does nothing.
    m_EndType = Page::MoreToCome;
    ContinueMore();
    return;
  }
  const int i = PackageDataHelper::FindPackageIndex(pack);
  const int n = PackageDataHelper::packageCount();
  // With three packages, index 0 or 1 has a successor and index 2 does not; a negative index, for
  // a package not in the list, also counts as the last.
  m_EndType = i >= 0 && i < n - 1 ? Page::DiscoverNewChallegens : Page::MoreToCome;
  if (fp::ui::Image* image = m_CompleteImage.get()) {
    fp::Sprite* icon = pack->Icon().Name.empty() ? nullptr : fp::Resources::Load<fp::Sprite>(pack->Icon().NameOnly());
    if (icon) image->SetSprite(icon);
    // A package without an icon (or one that will not load) shows none, not the
    // image's blank rectangle.
    image->SetEnabled(icon != nullptr);
  }
  if (fp::Text* text = m_CompleteText.get()) text->SetText(m_CompleteString.Format(pack->GetTitle()));
}

void EndMenu::ContinueMore() {
  if (lock1) return;
  lock1 = true;
  if (fp::Text* text = m_MoreText.get())
    text->SetText(m_EndType == Page::DiscoverNewChallegens ? m_DiscoverNewChallegensString.Value()
                                                            : m_MoreToComeString.Value());
  StartCoroutine(ShowMorePage());
}

fp::Routine EndMenu::ShowMorePage() {
  if (fp::GameObject* flash = m_Flash.get()) flash->SetActive(true);
  // The first page stays up through the wait, so the swap comes after the flash has been switched
  // on.
  co_await fp::WaitForSeconds{kFlashSeconds};
  if (fp::GameObject* page = m_CompletePage.get()) page->SetActive(false);
  if (fp::GameObject* page = m_MorePage.get()) page->SetActive(true);
}

void EndMenu::Continue() {
  if (lock2) return;
  lock2 = true;
  DisableByTheRestOfTheSession::Enable("Title");
  Transition::ChangeTo(m_Scene);
}

}  // namespace fp::game
