/*
 * Fills a package's desktop menu entry and switches its marks. Awake gives the thumbnail its own
 * material, sets icon and title, and stores two flags from one reading of the package's progress.
 * Refresh, run on enable and when the application regains focus, works from those stored flags and
 * does not read the level records again. Open hands the package to the level selector and shows
 * it.
 */
#include "game/flow/PackageItem.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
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

void PackageItem::Reflect(fp::TypeBuilder<PackageItem>& t) {
  t.Field("m_Pack", &PackageItem::m_Pack)
      .Field("m_Selector", &PackageItem::m_Selector)
      .Field("m_Flag", &PackageItem::m_Flag)
      .Field("m_Thumbnail", &PackageItem::m_Thumbnail)
      .Field("m_Progress", &PackageItem::m_Progress)
      .Field("m_New", &PackageItem::m_New)
      .Field("m_ProgressBar", &PackageItem::m_ProgressBar)
      .Field("m_Title", &PackageItem::m_Title)
      .Field("m_ProgressText", &PackageItem::m_ProgressText)
      .Field("m_ProgressTextAlt", &PackageItem::m_ProgressTextAlt)
      .Operation("Open", &PackageItem::Open);
}

void PackageItem::Awake() {
  PackageData* pack = m_Pack.get();
  if (fp::ui::Image* thumb = m_Thumbnail.get()) {
    if (fp::Material* shared = thumb->material()) {
      // Setting a float on the shared material would change other images that use it as well. The
      // entry owns this copy, and OnDestroy destroys it.
      material = fp::Material::Copy(*shared);
      thumb->SetMaterial(material.get());
    }
    if (pack && !pack->Icon().Name.empty())
      if (fp::Sprite* icon = fp::Resources::Load<fp::Sprite>(pack->Icon().NameOnly())) thumb->SetSprite(icon);
  }
  // Without a package both flags keep their default of false, so Refresh shows the "new" mark.
  if (!pack) return;
  if (fp::Text* title = m_Title.get()) title->SetText(pack->GetTitle());
  const PackageProgress progress = PackageProgress::Of(*pack);
  continueHere = progress.continueHere;
  anyLevelPlayed = progress.anyLevelPlayed;
  if (anyLevelPlayed) progress.ShowOn(m_ProgressText.get(), m_ProgressTextAlt.get(), m_ProgressBar.get());
}

void PackageItem::OnEnable() { Refresh(); }

void PackageItem::OnApplicationFocus(bool focused) {
  if (focused) Refresh();
}

void PackageItem::Refresh() {
  // Hidden first, so the flag ends up visible only when a level was played and the checkpoint lies
  // in the package.
  Show(m_Flag, false);
  if (anyLevelPlayed) {
    Show(m_New, false);
    Show(m_Progress, true);
    if (continueHere) Show(m_Flag, true);
  } else {
    Show(m_New, true);
  }
  if (fp::Material* m = material.get()) m->SetFloat("_Saturation", 1);
}

void PackageItem::OnDestroy() {
  if (fp::Material* m = material.get()) fp::Object::Destroy(m);
}

void PackageItem::Open() {
  CompleteListLevelSelector* selector = m_Selector.get();
  if (!selector) return;
  // The package is set before the activation, so the selector already has it when it is switched
  // on.
  selector->SetPack(m_Pack.get());
  selector->gameObject()->SetActive(true);
}

}  // namespace fp::game
