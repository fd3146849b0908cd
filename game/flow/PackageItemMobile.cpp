/*
 * Fills a package's phone menu entry in one pass, in Awake: icon and title, then either the "new"
 * mark or the progress with its bar. The progress is read there once and not stored, so the entry
 * shows it as it stood at that moment; enabling the entry again does not read it anew. Open passes
 * the package to the level selector and shows it.
 */
#include "game/flow/PackageItemMobile.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/PackageProgress.h"
#include "game/progress/PackageData.h"

namespace fp::game {

namespace {
void Show(const fp::Ref<fp::GameObject>& go, bool shown) {
  if (fp::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void PackageItemMobile::Reflect(fp::TypeBuilder<PackageItemMobile>& t) {
  t.Field("m_Pack", &PackageItemMobile::m_Pack)
      .Field("m_Selector", &PackageItemMobile::m_Selector)
      .Field("m_Flag", &PackageItemMobile::m_Flag)
      .Field("m_News", &PackageItemMobile::m_News)
      .Field("m_Thumbnail", &PackageItemMobile::m_Thumbnail)
      .Field("m_Progress", &PackageItemMobile::m_Progress)
      .Field("m_ProgressBar", &PackageItemMobile::m_ProgressBar)
      .Field("m_Title", &PackageItemMobile::m_Title)
      .Field("m_ProgressText", &PackageItemMobile::m_ProgressText)
      .Field("m_ProgressTextAlt", &PackageItemMobile::m_ProgressTextAlt)
      .Operation("Open", &PackageItemMobile::Open);
}

void PackageItemMobile::Awake() {
  PackageData* pack = m_Pack.get();
  // Without a package the entry keeps its authored look, marks included.
  if (!pack) return;
  if (fp::ui::Image* thumb = m_Thumbnail.get(); thumb && !pack->Icon().Name.empty())
    if (fp::Sprite* icon = fp::Resources::Load<fp::Sprite>(pack->Icon().NameOnly())) thumb->SetSprite(icon);
  if (fp::Text* title = m_Title.get()) title->SetText(pack->GetTitle());
  const PackageProgress progress = PackageProgress::Of(*pack);
  // With nothing played the text and the bar are not filled in, since the object m_Progress is
  // hidden and the method ends here.
  if (!progress.anyLevelPlayed) {
    Show(m_News, true);
    Show(m_Progress, false);
    Show(m_Flag, false);
    return;
  }
  Show(m_News, false);
  Show(m_Progress, true);
  // The flag is switched on here but not off, so for a played package without the checkpoint it
  // keeps its authored state.
  if (progress.continueHere) Show(m_Flag, true);
  progress.ShowOn(m_ProgressText.get(), m_ProgressTextAlt.get(), m_ProgressBar.get());
}

void PackageItemMobile::Open() {
  CompleteListLevelSelector* selector = m_Selector.get();
  if (!selector) return;
  // The order matters: the selector gets its package first and is switched on afterwards.
  selector->SetPack(m_Pack.get());
  selector->gameObject()->SetActive(true);
}

}  // namespace fp::game
