/*
 * Maps pointer drags and directional moves to a number within a range, and shows that number by
 * re-anchoring the fill and handle rects. Both input paths end in Set, which clamps, redraws and
 * then notifies. A press records in offset_ where the handle was gripped, and later drags subtract
 * it, so the press has to come before the drags. Geometry goes through axis() and reversed(),
 * which let one set of formulas serve all four directions. Moves the slider does not consume go on
 * to Selectable for navigation.
 */
#include "engine/ui/Slider.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <cmath>

namespace fp {

RectTransform* Slider::fillRect() const { return m_FillRect.get(); }
RectTransform* Slider::handleRect() const { return m_HandleRect.get(); }

void Slider::SetFillRect(RectTransform* rt) {
  m_FillRect = rt;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  m_HandleRect = rt;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  m_MinValue = v;
  // Fits the stored value to the new range and notifies if that moves it: with value 0.2, raising
  // the minimum to 0.5 reports 0.5.
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  m_MaxValue = v;
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  m_WholeNumbers = v;
  // Switching rounding on can change the value, as 0.6 becomes 1, and listeners hear of it.
  // Switching it off leaves the value as it is.
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  m_Direction = d;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The bounds may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
  v = std::clamp(v, lo, hi);
  if (m_WholeNumbers) v = std::round(v);
  return v;
}

float Slider::value() const { return ClampValue(m_Value); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (m_MaxValue == m_MinValue) return 0;
  // Also holds for a range that runs downwards: with min 10 and max 0, value 4 gives (4 - 10) / (0
  // - 10) = 0.6.
  return std::clamp((value() - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

// With a range of 10 to 20, 0.25 gives 12.5, which whole numbers then round to 13.
void Slider::SetNormalizedValue(float n) { SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
  // Compares stored values, so a request that clamps back to the current value redraws but does
  // not notify.
  float old = m_Value;
  m_Value = ClampValue(v);
  UpdateVisuals();
  if (old == m_Value || !notify) return;
  // Both lists are copied before either runs, so a handler that adds or removes listeners does not
  // alter the lists being invoked.
  ActionList calls = m_OnValueChanged;
  Action<float> callbacks = valueChanged_;
  calls.Invoke();
  callbacks.Invoke(m_Value);
}

// 0 for x and 1 for y; UpdateVisuals uses it directly as a Vector2 index.
int Slider::axis() const {
  return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
}

// True when the value grows against the positive axis, towards the left or the bottom.
bool Slider::reversed() const {
  return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly rather than through Set, so enabling never notifies.
  m_Value = ClampValue(m_Value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = m_FillRect.get()) {
    auto* image = fill->GetComponent<ui::Image>();
    Vector2 lo{0, 0}, hi{1, 1};
    // A filled image crops itself, so its rect keeps the full anchors. Shrinking the rect as well
    // would apply the value twice.
    if (image && image->type() == ui::ImageType::Filled) {
      image->SetFillAmount(n);
    } else if (reversed()) {
      // At n = 0.3 a reversed fill spans 0.7 to 1, and a normal one 0 to 0.3.
      lo[a] = 1 - n;
    } else {
      hi[a] = n;
    }
    fill->SetAnchors(lo, hi);
    fill->Layout(fill->parentRect());
  }
  if (RectTransform* handle = m_HandleRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Equal anchors on the slider's axis pin the handle to one point; across it the anchors stay
    // stretched from 0 to 1.
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
    handle->Layout(handle->parentRect());
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The rect the value runs across: the handle's area, else the fill's.
  RectTransform* track = nullptr;
  if (RectTransform* h = m_HandleRect.get(); h && h->transform()->parent())
    track = h->transform()->parent()->gameObject()->GetComponent<RectTransform>();
  if (!track)
    if (RectTransform* f = m_FillRect.get(); f && f->transform()->parent())
      track = f->transform()->parent()->gameObject()->GetComponent<RectTransform>();
  if (!track) return;
  Rect r = track->rect();
  float length = axis() == 0 ? r.width : r.height;
  if (length <= 0) return;
  Vector2 local;
  // Without a local point for this screen position the value stays unchanged.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
  local -= offset_;
  // Measured from the rect's low edge: with xMin -50, width 100 and local x 30, k is 0.8, or 0.2
  // once reversed.
  float k = axis() == 0 ? (local.x - r.xMin()) / length : (local.y - r.yMin()) / length;
  k = std::clamp(k, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - k : k);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  // Clears the grip of an earlier press, which would otherwise shift a jump on the track.
  offset_ = {0, 0};
  RectTransform* h = m_HandleRect.get();
  if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position)) {
    // Grabbing the handle keeps the value; the drag moves it from where it is held.
    Vector2 local;
    // Held 5 units right of its centre, the handle stores x = 5, and UpdateDrag takes that off so
    // the handle does not jump under the pointer.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, local)) offset_ = local - h->rect().center();
    return;
  }
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

// Lets a drag start without first passing the movement threshold, so small adjustments register.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

float Slider::step() const { return m_WholeNumbers ? 1 : (m_MaxValue - m_MinValue) * 0.1f; }

// Steps only when the move lies along the slider's axis, the navigation mode is not the one for
// the other axis, and the value is not yet at the end in that direction. Otherwise the base class
// handles it, so pressing right on a full left-to-right slider moves on to the neighbour.
void Slider::OnMove(AxisEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  bool horizontal = axis() == 0;
  // Towards the max end: right (up) normally, left (down) when reversed.
  auto stepBy = [&](float sign) {
    // Marks the event as used before the value changes and its handlers run.
    e.Use();
    SetValue(value() + sign * step());
  };
  switch (e.moveDir) {
    case MoveDirection::Left:
      // When reversed, left raises the value: 0.5 in a 0 to 1 range becomes 0.6.
      if (horizontal && navigation().m_Mode != NavigationMode::Vertical && (reversed() ? value() < m_MaxValue : value() > m_MinValue)) return stepBy(reversed() ? 1 : -1);
      break;
    case MoveDirection::Right:
      if (horizontal && navigation().m_Mode != NavigationMode::Vertical && (reversed() ? value() > m_MinValue : value() < m_MaxValue)) return stepBy(reversed() ? -1 : 1);
      break;
    case MoveDirection::Up:
      if (!horizontal && navigation().m_Mode != NavigationMode::Horizontal && (reversed() ? value() > m_MinValue : value() < m_MaxValue)) return stepBy(reversed() ? -1 : 1);
      break;
    case MoveDirection::Down:
      if (!horizontal && navigation().m_Mode != NavigationMode::Horizontal && (reversed() ? value() < m_MaxValue : value() > m_MinValue)) return stepBy(reversed() ? 1 : -1);
      break;
    case MoveDirection::None: break;
  }
  Selectable::OnMove(e);
}

// The run-time callbacks and the grip offset are not registered.
void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("m_FillRect", &Slider::m_FillRect)
      .Field("m_HandleRect", &Slider::m_HandleRect)
      .Field("m_Direction", &Slider::m_Direction)
      .Field("m_MinValue", &Slider::m_MinValue)
      .Field("m_MaxValue", &Slider::m_MaxValue)
      .Field("m_WholeNumbers", &Slider::m_WholeNumbers)
      .Field("m_Value", &Slider::m_Value)
      .Field("m_OnValueChanged", &Slider::m_OnValueChanged);
}

}  // namespace fp
