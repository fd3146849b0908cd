/*
 * Fills a page from the package in m_Pack and passes that package on to the level selector.
 * OnEnable and SetPack both go through Show, but SetPack calls it only while the page is active,
 * since a hidden page is filled when it is next enabled.
 */
#include "game/flow/ExcellentChoiceMenu.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/PageBehaviour.h"
#include "game/progress/PackageData.h"

#include <string>

namespace fp::game {

void ExcellentChoiceMenu::Reflect(fp::TypeBuilder<ExcellentChoiceMenu>& t) {
  t.Field("m_Pack", &ExcellentChoiceMenu::m_Pack)
      .Field("m_LevelSelect", &ExcellentChoiceMenu::m_LevelSelect)
      .Field("m_Image", &ExcellentChoiceMenu::m_Image)
      .Field("m_Title", &ExcellentChoiceMenu::m_Title)
      .Field("m_Description", &ExcellentChoiceMenu::m_Description)
      .Field("m_FormatString", &ExcellentChoiceMenu::m_FormatString)
      .Operation("SetPack", &ExcellentChoiceMenu::SetPack)
      .Operation("PlayNow", &ExcellentChoiceMenu::PlayNow);
}

void ExcellentChoiceMenu::SetPack(PackageData* pack) {
  m_Pack = pack;
  if (isActiveAndEnabled()) Show();
}

void ExcellentChoiceMenu::OnEnable() { Show(); }

void ExcellentChoiceMenu::Show() {
  PackageData* pack = m_Pack.get();
  if (!pack) return;
  if (fp::ui::Image* image = m_Image.get(); image && !pack->Icon().Name.empty())
    if (fp::Sprite* icon = fp::Resources::Load<fp::Sprite>(pack->Icon().NameOnly())) image->SetSprite(icon);
  if (fp::Text* title = m_Title.get()) title->SetText(m_FormatString.Format(pack->GetTitle()));
  // Written even when the description is empty, so the text of an earlier package does not linger.
  if (fp::Text* description = m_Description.get()) description->SetText(pack->Description());
}

void ExcellentChoiceMenu::PlayNow() {
  // A PageBehaviour on the same object does the closing; without one the object is simply switched
  // off. This happens even when there is no selector to open.
  if (PageBehaviour* page = GetComponent<PageBehaviour>())
    page->Close();
  else
    gameObject()->SetActive(false);
  CompleteListLevelSelector* selector = m_LevelSelect.get();
  if (!selector) return;
  // Handed over before the activation, so the selector already holds the package when it is
  // switched on.
  selector->SetPack(m_Pack.get());
  selector->gameObject()->SetActive(true);
}

}  // namespace fp::game
