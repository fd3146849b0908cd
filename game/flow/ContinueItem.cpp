/*
 * Drives a menu entry that resumes the saved level. Start reads the checkpoint once and either
 * hides the entry or looks up its picture; Continue uses the stored name, so a checkpoint saved
 * later is not picked up. The lookup goes from package to atlas to sprite, and a failure at any
 * step returns early without affecting Continue.
 */
#include "game/flow/ContinueItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LevelWithHud.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game {

void ContinueItem::Reflect(fp::TypeBuilder<ContinueItem>& t) {
  t.Field("m_Thumbnail", &ContinueItem::m_Thumbnail).Operation("Continue", &ContinueItem::Continue);
}

void ContinueItem::Start() {
  ignore = false;
  checkpoint = LevelDataHelper::GetCheckpoint().value_or("");
  if (checkpoint.empty()) {
    fp::GameObject* self = gameObject();
    self->SetActive(false);
    // The layout that held the entry closes the gap it leaves.
    if (fp::Transform* parent = self->transform()->parent())
      if (auto* rect = parent->gameObject()->GetComponent<fp::RectTransform>())
        fp::LayoutRebuilder::MarkLayoutForRebuild(rect);
    return;
  }
  ShowThumbnail();
}

void ContinueItem::ShowThumbnail() {
  fp::ui::Image* image = m_Thumbnail.get();
  if (!image) return;
  PackageData* pack = PackageDataHelper::GetPackageDataByLevel(checkpoint);
  if (!pack) {
    fp::Log::Warning("[WARN] [CONTINUE] {} belongs to no package: the continue entry has no picture", checkpoint);
    return;
  }
  // The cast gives null both for a missing asset and for one of another type, so the check below
  // covers the two cases.
  auto* atlas = dynamic_cast<fp::SpriteAtlas*>(pack->GetThumbanilsSpriteAtlas());
  if (!atlas) {
    fp::Log::Warning("[WARN] [CONTINUE] package {} has no thumbnails atlas (SpriteAtlases/{}): the continue entry "
                     "has no picture",
                     pack->name(), pack->name());
    return;
  }
  const std::string spriteName = "Thumb_" + checkpoint;
  fp::Sprite* sprite = atlas->GetSprite(spriteName);
  if (!sprite) {
    fp::Log::Warning("[WARN] [CONTINUE] the thumbnails atlas of {} has no sprite {}: the continue entry has no picture",
                     pack->name(), spriteName);
    return;
  }
  image->SetSprite(sprite);
  const fp::Rect r = sprite->rect();
  // The height check prevents a division by zero. A sprite of 320 by 180 gives a ratio of about
  // 1.78.
  if (auto* fitter = image->GetComponent<fp::AspectRatioFitter>(); fitter && r.height > 0)
    fitter->SetAspectRatio(r.width / r.height);
}

void ContinueItem::Continue() {
  // An empty checkpoint means Start hid the entry or has not run yet, so there is no level to go
  // to.
  if (ignore || checkpoint.empty()) return;
  ignore = true;
  LevelWithHud::ChangeTo(checkpoint);
}

}  // namespace fp::game
