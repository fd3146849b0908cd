#include "engine/ui/Selectable.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace fp {

void ColorBlock::Reflect(StructBuilder<ColorBlock>& s) {
  s.Field("m_NormalColor", &ColorBlock::m_NormalColor)
      .Field("m_HighlightedColor", &ColorBlock::m_HighlightedColor)
      .Field("m_PressedColor", &ColorBlock::m_PressedColor)
      .Field("m_SelectedColor", &ColorBlock::m_SelectedColor)
      .Field("m_DisabledColor", &ColorBlock::m_DisabledColor)
      .Field("m_ColorMultiplier", &ColorBlock::m_ColorMultiplier)
      .Field("m_FadeDuration", &ColorBlock::m_FadeDuration);
}

Graphic* Selectable::targetGraphic() const { return m_TargetGraphic.get(); }
void Selectable::SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; }

void Selectable::Awake() {
  if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  lastInteractable_ = IsInteractable();
  RefreshState(true);
}

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  RefreshState(true);
}

void Selectable::SetInteractable(bool v) {
  if (m_Interactable == v) return;
  m_Interactable = v;
  if (!v)
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  RefreshState(false);
}

bool Selectable::IsInteractable() const {
  return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  SelectionState s = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
  shown_ = s;
  Graphic* g = m_TargetGraphic.get();
  if (!g) return;
  const ColorBlock& c = m_Colors;
  Color tint = s == SelectionState::Normal ? c.m_NormalColor
             : s == SelectionState::Highlighted ? c.m_HighlightedColor
             : s == SelectionState::Pressed ? c.m_PressedColor
             : s == SelectionState::Selected ? c.m_SelectedColor : c.m_DisabledColor;
  tint = {tint.r * c.m_ColorMultiplier, tint.g * c.m_ColorMultiplier, tint.b * c.m_ColorMultiplier,
          tint.a * c.m_ColorMultiplier};
  g->CrossFadeColor(tint, instant ? 0 : c.m_FadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable())
    if (EventSystem* es = e.eventSystem(); es && es->currentSelectedGameObject() != gameObject() && !es->alreadySelecting())
      es->SetSelectedGameObject(gameObject(), &e);
  pointerDown_ = true;
  RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  RefreshState(false);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("m_Interactable", &Selectable::m_Interactable)
      .Field("m_TargetGraphic", &Selectable::m_TargetGraphic)
      .Field("m_Colors", &Selectable::m_Colors);
}

}  // namespace fp
