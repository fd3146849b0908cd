/*
 * Tracks pointer and selection flags for a control, derives one state from them and shows it as a
 * tint, a sprite or an animation trigger. Event handlers change a flag and then call RefreshState,
 * which works out the state and passes it to DoStateTransition. Enabled controls add themselves to
 * a shared list, which directional navigation searches for the best neighbour. The EventSystem
 * holds the actual selection; this class asks it to change and learns the outcome through OnSelect
 * and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {
// Raw, non-owning pointers to the enabled selectables. The reset is registered once, on the first
// call, through the initializer of a function-local static.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> list;
  // A context torn down without disabling its objects leaves nothing behind.
  static const bool resetAdded = [] {
    StaticResets::Add([] { list.clear(); });
    return true;
  }();
  (void)resetAdded;
  return list;
}
}  // namespace

void ColorBlock::Reflect(StructBuilder<ColorBlock>& s) {
  s.Field("m_NormalColor", &ColorBlock::m_NormalColor)
      .Field("m_HighlightedColor", &ColorBlock::m_HighlightedColor)
      .Field("m_PressedColor", &ColorBlock::m_PressedColor)
      .Field("m_SelectedColor", &ColorBlock::m_SelectedColor)
      .Field("m_DisabledColor", &ColorBlock::m_DisabledColor)
      .Field("m_ColorMultiplier", &ColorBlock::m_ColorMultiplier)
      .Field("m_FadeDuration", &ColorBlock::m_FadeDuration);
}

void SpriteState::Reflect(StructBuilder<SpriteState>& s) {
  s.Field("m_HighlightedSprite", &SpriteState::m_HighlightedSprite)
      .Field("m_PressedSprite", &SpriteState::m_PressedSprite)
      .Field("m_SelectedSprite", &SpriteState::m_SelectedSprite)
      .Field("m_DisabledSprite", &SpriteState::m_DisabledSprite);
}

void AnimationTriggers::Reflect(StructBuilder<AnimationTriggers>& s) {
  s.Field("m_NormalTrigger", &AnimationTriggers::m_NormalTrigger)
      .Field("m_HighlightedTrigger", &AnimationTriggers::m_HighlightedTrigger)
      .Field("m_PressedTrigger", &AnimationTriggers::m_PressedTrigger)
      .Field("m_SelectedTrigger", &AnimationTriggers::m_SelectedTrigger)
      .Field("m_DisabledTrigger", &AnimationTriggers::m_DisabledTrigger);
}

void Navigation::Reflect(StructBuilder<Navigation>& s) {
  s.Field("m_Mode", &Navigation::m_Mode)
      .Field("m_SelectOnUp", &Navigation::m_SelectOnUp)
      .Field("m_SelectOnDown", &Navigation::m_SelectOnDown)
      .Field("m_SelectOnLeft", &Navigation::m_SelectOnLeft)
      .Field("m_SelectOnRight", &Navigation::m_SelectOnRight);
}

const std::vector<Selectable*>& Selectable::allSelectables() { return Registry(); }

Graphic* Selectable::targetGraphic() const { return m_TargetGraphic.get(); }
void Selectable::SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; }

// Fills in a graphic on the same object only when none was assigned. If there is none either, tint
// and sprite transitions do nothing.
void Selectable::Awake() {
  if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  Registry().push_back(this);
  // Instant, so the control appears in its state's look without fading into it.
  RefreshState(true);
}

// Does nothing when the entry is already gone, so both OnDisable and OnDestroy can call it. A
// pointer left in the list would dangle once the object is destroyed.
void Selectable::Unlist() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Selectable::OnDisable() {
  Unlist();
  // Forgets the flags, so a control disabled while held or hovered does not come back looking
  // pressed or highlighted.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  RefreshState(true);
}

void Selectable::OnDestroy() { Unlist(); }

void Selectable::SetInteractable(bool v) {
  if (m_Interactable == v) return;
  // Set before the selection is dropped, so a refresh during the deselection already sees the
  // control as disabled.
  m_Interactable = v;
  if (!v)
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  RefreshState(false);
}

// Needs both its own flag and the consent of the canvas groups. It is computed on each call, while
// the look changes only when RefreshState runs.
bool Selectable::IsInteractable() const {
  return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// Does nothing while the event system is in the middle of a selection change, so one change is not
// nested in another.
void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

// The order sets the priority: a selected control under the pointer shows Selected, and holding it
// down shows Pressed. Disabled beats every flag, though the flags are kept and count again once
// interaction is allowed.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  // An inactive control is drawn as Normal, whatever its flags say.
  SelectionState s = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
  shown_ = s;
  DoStateTransition(s, instant);
}

// Shows the state through the one transition type chosen, and returns quietly when the graphic,
// image or animator it needs is absent.
void Selectable::DoStateTransition(SelectionState s, bool instant) {
  Graphic* g = m_TargetGraphic.get();
  switch (m_Transition) {
    case SelectableTransition::None: return;
    case SelectableTransition::ColorTint: {
      if (!g) return;
      const ColorBlock& c = m_Colors;
      Color tint = s == SelectionState::Normal        ? c.m_NormalColor
                   : s == SelectionState::Highlighted ? c.m_HighlightedColor
                   : s == SelectionState::Pressed     ? c.m_PressedColor
                   : s == SelectionState::Selected    ? c.m_SelectedColor
                                                      : c.m_DisabledColor;
      // The multiplier scales alpha too: 0.5 with a multiplier of 2 becomes 1.
      tint = {tint.r * c.m_ColorMultiplier, tint.g * c.m_ColorMultiplier, tint.b * c.m_ColorMultiplier,
              tint.a * c.m_ColorMultiplier};
      g->CrossFadeColor(tint, instant ? 0 : c.m_FadeDuration, true);
      return;
    }
    case SelectableTransition::SpriteSwap: {
      auto* image = dynamic_cast<ui::Image*>(g);
      if (!image) return;
      const SpriteState& ss = m_SpriteState;
      // SpriteState has no sprite for Normal, so null is passed as the override there, as it is
      // for a state whose sprite is unset.
      Sprite* sprite = s == SelectionState::Highlighted ? ss.m_HighlightedSprite.get()
                       : s == SelectionState::Pressed   ? ss.m_PressedSprite.get()
                       : s == SelectionState::Selected  ? ss.m_SelectedSprite.get()
                       : s == SelectionState::Disabled  ? ss.m_DisabledSprite.get()
                                                        : nullptr;
      image->SetOverrideSprite(sprite);
      return;
    }
    case SelectableTransition::Animation: {
      Animator* a = GetComponent<Animator>();
      if (!a || !a->isActiveAndEnabled() || !a->runtimeAnimatorController()) return;
      const AnimationTriggers& t = m_AnimationTriggers;
      // Indexed below by the state's numeric value, so the order must match that of
      // SelectionState.
      const std::string* all[] = {&t.m_NormalTrigger, &t.m_HighlightedTrigger, &t.m_PressedTrigger,
                                  &t.m_SelectedTrigger, &t.m_DisabledTrigger};
      // Clears every trigger first; one set for an earlier state and not yet consumed could
      // otherwise fire after the new one. Names the controller has no parameter for are skipped.
      for (const std::string* name : all)
        if (!name->empty() && a->HasParameter(Animator::StringToHash(*name))) a->ResetTrigger(*name);
      const std::string& fire = *all[int(s)];
      if (!fire.empty() && a->HasParameter(Animator::StringToHash(fire))) a->SetTrigger(fire);
      return;
    }
  }
}

// Picks the neighbour with the best score in a world direction, or null when the direction is zero
// or nothing lies ahead.
Selectable* Selectable::FindSelectable(Vector3 worldDir) const {
  const Transform* t = transform();
  Vector3 dir = worldDir;
  float len = std::sqrt(glm::dot(dir, dir));
  if (len <= 0) return nullptr;
  dir /= len;
  // The point on this rect's edge the move leaves from.
  Vector3 origin = t->position();
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    Vector3 local = t->InverseTransformDirection(dir);
    float m = std::max(std::fabs(local.x), std::fabs(local.y));
    Rect r = rt->rect();
    Vector2 c = r.center();
    // Dividing by the larger component stretches the direction until it touches the border. For a
    // 200 x 100 rect, pointing right gives the middle of the right edge, 100 from the centre, and
    // an exact diagonal gives a corner.
    Vector2 edge = m > 0 ? Vector2(c.x + r.width * 0.5f * local.x / m, c.y + r.height * 0.5f * local.y / m) : c;
    origin = t->TransformPoint({edge.x, edge.y, 0});
  }
  Selectable* best = nullptr;
  float bestScore = -1;
  for (Selectable* s : Registry()) {
    // Mode None takes a control out of navigation as a target too, not only as a starting point.
    if (s == this || !s->IsInteractable() || s->m_Navigation.m_Mode == NavigationMode::None) continue;
    Vector3 centre = s->transform()->position();
    if (RectTransform* rt = s->GetComponent<RectTransform>()) {
      Vector2 c = rt->rect().center();
      centre = s->transform()->TransformPoint({c.x, c.y, 0});
    }
    Vector3 v = centre - origin;
    float d = glm::dot(dir, v);
    // Drops what is behind or exactly sideways, and also a centre equal to the origin, which would
    // divide by zero below.
    if (d <= 0) continue;
    // Favours what is close and straight ahead: cos(angle) / distance.
    float score = d / glm::dot(v, v);
    if (score > bestScore) bestScore = score, best = s;
  }
  return best;
}

namespace {
// Explicit is handled by the callers before this; None fails both comparisons and so allows no
// axis.
bool AllowsAxis(NavigationMode m, bool horizontal) {
  if (m == NavigationMode::Automatic) return true;
  return horizontal ? m == NavigationMode::Horizontal : m == NavigationMode::Vertical;
}
}  // namespace

// An Explicit link is final: when it is empty, no search replaces it. Otherwise the direction
// turns with the control, so on one rotated 90 degrees counterclockwise "left" searches downwards
// in the world.
Selectable* Selectable::FindSelectableOnLeft() const {
  if (m_Navigation.m_Mode == NavigationMode::Explicit) return m_Navigation.m_SelectOnLeft.get();
  return AllowsAxis(m_Navigation.m_Mode, true) ? FindSelectable(transform()->rotation() * Vector3(-1, 0, 0)) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  if (m_Navigation.m_Mode == NavigationMode::Explicit) return m_Navigation.m_SelectOnRight.get();
  return AllowsAxis(m_Navigation.m_Mode, true) ? FindSelectable(transform()->rotation() * Vector3(1, 0, 0)) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
  if (m_Navigation.m_Mode == NavigationMode::Explicit) return m_Navigation.m_SelectOnUp.get();
  return AllowsAxis(m_Navigation.m_Mode, false) ? FindSelectable(transform()->rotation() * Vector3(0, 1, 0)) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  if (m_Navigation.m_Mode == NavigationMode::Explicit) return m_Navigation.m_SelectOnDown.get();
  return AllowsAxis(m_Navigation.m_Mode, false) ? FindSelectable(transform()->rotation() * Vector3(0, -1, 0)) : nullptr;
}

// Checks the target because an explicit link can point to an inactive control. Without a usable
// target the event stays unused and the selection does not change.
void Selectable::Navigate(AxisEventData& e, Selectable* next) {
  if (!next || !next->isActiveAndEnabled()) return;
  e.Use();
  if (EventSystem* es = e.eventSystem(); es && !es->alreadySelecting()) es->SetSelectedGameObject(next->gameObject(), &e);
}

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Left: Navigate(e, FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(e, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(e, FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(e, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

// Selects the control first and sets the flag afterwards, so the final refresh ends in Pressed.
// The flag is set even when interaction is off; the state then still reads Disabled.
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
  // After a normal click the control is still selected, so it goes to Selected, not back to
  // Highlighted.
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

// Only records what the event system decided; changing the selection from here would nest one
// change in another.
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
      .Field("m_Transition", &Selectable::m_Transition)
      .Field("m_Colors", &Selectable::m_Colors)
      .Field("m_SpriteState", &Selectable::m_SpriteState)
      .Field("m_AnimationTriggers", &Selectable::m_AnimationTriggers)
      .Field("m_Navigation", &Selectable::m_Navigation)
      .Operation("Select", &Selectable::Select);
}

}  // namespace fp
