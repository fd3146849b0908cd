/*
 * Backs one level-selector entry, finding its widgets lazily and then reading or writing them.
 * Each accessor calls Bind first, so an entry can be filled in before its Awake has run. Widgets
 * that weren't found are skipped by the setters, and the getters answer null or false for them.
 */
#include "game/flow/LevelSelectorItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <string>

namespace fp::game {

void LevelSelectorItem::Reflect(fp::TypeBuilder<LevelSelectorItem>& t) {
  t.Field("m_Button", &LevelSelectorItem::m_Button)
      .Field("m_Thumbnail", &LevelSelectorItem::m_Thumbnail)
      .Field("m_Fitter", &LevelSelectorItem::m_Fitter)
      .Field("m_Checkpoint", &LevelSelectorItem::m_Checkpoint)
      .Field("m_Number", &LevelSelectorItem::m_Number);
}

void LevelSelectorItem::Awake() { Bind(); }

void LevelSelectorItem::Bind() {
  if (bound_) return;
  // Set before the searches, so they run once even if some fail; children added or renamed
  // afterwards aren't picked up.
  bound_ = true;
  fp::GameObject* go = gameObject();
  // Replaces whatever the reflected field held, whereas the child fields below change only when
  // their child is found.
  m_Button = go->GetComponent<fp::Button>();
  if (fp::Transform* t = transform()->Find("Fill/Thumbnail")) {
    m_Thumbnail = t->gameObject()->GetComponent<fp::ui::Image>();
    m_Fitter = t->gameObject()->GetComponent<fp::AspectRatioFitter>();
  }
  if (fp::Transform* t = transform()->Find("Flag")) m_Checkpoint = t->gameObject()->GetComponent<fp::ui::Image>();
  if (fp::Transform* t = transform()->Find("Text")) m_Number = t->gameObject()->GetComponent<fp::Text>();
}

fp::Button* LevelSelectorItem::button() {
  Bind();
  return m_Button.get();
}

void LevelSelectorItem::SetThumbnail(fp::Sprite* sprite) {
  Bind();
  fp::ui::Image* image = m_Thumbnail.get();
  if (!image) return;
  image->SetSprite(sprite);
  fp::AspectRatioFitter* fitter = m_Fitter.get();
  // A 320 by 180 sprite gives about 1.78. The height test prevents a division by zero, and a null
  // sprite leaves the previous ratio in place.
  if (sprite && fitter && sprite->rect().height > 0) fitter->SetAspectRatio(sprite->rect().width / sprite->rect().height);
}

fp::Sprite* LevelSelectorItem::thumbnail() {
  Bind();
  fp::ui::Image* image = m_Thumbnail.get();
  return image ? image->sprite() : nullptr;
}

void LevelSelectorItem::SetCheckpoint(bool shown) {
  Bind();
  if (fp::ui::Image* flag = m_Checkpoint.get()) flag->SetEnabled(shown);
}

bool LevelSelectorItem::checkpoint() {
  Bind();
  fp::ui::Image* flag = m_Checkpoint.get();
  return flag && flag->enabled();
}

void LevelSelectorItem::SetNumber(int n) {
  Bind();
  fp::Text* text = m_Number.get();
  if (!text) return;
  // "{0:00}": the digits padded to two, the sign before them.
  std::string digits = std::to_string(std::abs(static_cast<long long>(n)));
  // 7 becomes "07" and -5 becomes "-05", since the sign is added after padding. The value was
  // widened before abs because the lowest int has no positive int counterpart.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  text->SetText(n < 0 ? "-" + digits : digits);
}

}  // namespace fp::game
