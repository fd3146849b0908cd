#include "game/uinav/ScrollRectMoveToSelectedObject.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/uinav/EventSystemTrackHistory.h"

#include <algorithm>
#include <array>

namespace fp::game {

void ScrollRectMoveToSelectedObject::Reflect(fp::TypeBuilder<ScrollRectMoveToSelectedObject>&) {}

fp::ScrollRect* ScrollRectMoveToSelectedObject::scrollRect() const { return m_ScrollRect.get(); }
fp::GameObject* ScrollRectMoveToSelectedObject::selectedGameobject() const { return m_SelectedGameobject.get(); }

void ScrollRectMoveToSelectedObject::Awake() {
  m_ScrollRect = GetComponent<fp::ScrollRect>();
  if (!m_OnlyInputModule) Subscribe(true);
}

void ScrollRectMoveToSelectedObject::OnEnable() { m_SelectedGameobject = nullptr; }

void ScrollRectMoveToSelectedObject::OnDestroy() { Subscribe(false); }

void ScrollRectMoveToSelectedObject::SetOnlyInputModule(bool only) {
  m_OnlyInputModule = only;
  Subscribe(!only);
}

void ScrollRectMoveToSelectedObject::Subscribe(bool on) {
  if (on == subscribed_) return;
  if (on) {
    EventSystemTrackHistory::onSelectEvent().Add(this, &ScrollRectMoveToSelectedObject::ScrollTo);
  } else if (EventSystemTrackHistory::Existing()) {  // gone with its context: nothing to leave
    EventSystemTrackHistory::onSelectEvent().Remove(this, &ScrollRectMoveToSelectedObject::ScrollTo);
  }
  subscribed_ = on;
}

void ScrollRectMoveToSelectedObject::OnUpdateSelected(fp::BaseEventData& e) {
  if (!m_OnlyInputModule) return;
  fp::GameObject* focused = e.selectedObject();
  if (focused == m_SelectedGameobject.get()) return;
  m_SelectedGameobject = focused;
  ScrollTo(focused);
}

void ScrollRectMoveToSelectedObject::ScrollTo(fp::GameObject* selectedObject) {
  if (!isActiveAndEnabled() || !selectedObject) return;
  fp::ScrollRect* scroll = m_ScrollRect.get();
  fp::RectTransform* content = scroll ? scroll->content() : nullptr;
  fp::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
  auto* item = selectedObject->GetComponent<fp::RectTransform>();
  if (!content || !viewport || !item) return;
  fp::Transform* ct = content->transform();
  if (selectedObject->transform() == ct || !selectedObject->transform()->IsChildOf(ct)) return;

  const float C = content->rect().height;
  const float V = viewport->rect().height;
  // Mend: a content that fits the viewport cannot scroll (and C - V would divide
  // by zero or flip the sign below).
  if (C <= V) return;

  // The control's edges in the content's units, measured from the content's top
  // edge (0 at the top, negative downwards), whatever its pivot and depth below it.
  const std::array<Vector3, 4> corners = item->GetWorldCorners();
  float lo = 0, hi = 0;
  for (int i = 0; i < 4; ++i) {
    float y = ct->InverseTransformPoint(corners[i]).y;
    lo = i == 0 ? y : std::min(lo, y);
    hi = i == 0 ? y : std::max(hi, y);
  }
  const float contentTop = content->rect().yMax();
  const float top = hi - contentTop;
  const float bottom = lo - contentTop;
  const float h = top - bottom;
  const float p = scroll->verticalNormalizedPosition();

  // The viewport shows [b, b + V] of the content.
  const float b = (C - V) * p - C;
  float a;
  if (top > V + b) {
    a = top - V + h * SCROLL_MARGIN;
  } else {
    if (b <= bottom) return;  // in view
    a = bottom - h * SCROLL_MARGIN;
  }
  scroll->SetNormalizedPosition({0, std::clamp((C + a) / (C - V), 0.0f, 1.0f)});
}

}  // namespace fp::game
