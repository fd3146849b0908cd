/*
 * Moves a content rect within a view rect and reports its normalized position. Drag and wheel
 * events turn pointer input into a move in viewport units, correct it against the edges and apply
 * it at once. LateUpdate then runs the spring or inertia when no drag is active, measures velocity
 * while one is, and sends change notifications. The cached bounds `view_` and `content_` are
 * shared by all of this, so UpdateBounds must run before they are read and again after the content
 * moves.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

// Resistance of an elastic pull: `overStretching` past the edge shows as less,
// approaching the view's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::content() const { return m_Content.get(); }

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = m_Viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Drops motion from an earlier activation and has the first LateUpdate only take a baseline.
void ScrollRect::OnEnable() {
  velocity_ = {0, 0};
  dragging_ = false;
  awaitingLayout_ = true;
  UpdateBounds();
  prevPosition_ = ContentPosition();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

// Converts a move, not a point, so rotation and scale count but position does not. When the
// content sits directly under the viewport the units already agree and `d` is returned as is.
Vector2 ScrollRect::ToContentParent(Vector2 d) const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return d;
  Transform* parent = c->transform()->parent();
  if (!parent || parent == v->transform()) return d;
  Vector3 w = v->transform()->TransformVector({d.x, d.y, 0});
  Vector3 p = parent->InverseTransformVector(w);
  return {p.x, p.y};
}

Vector2 ScrollRect::ContentPosition() const {
  RectTransform* c = content();
  return c ? c->anchoredPosition() : Vector2(0, 0);
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content();
  if (!c) return;
  Vector2 old = c->anchoredPosition();
  // A disabled axis keeps its old coordinate, whatever the caller asked for.
  if (!m_Horizontal) p.x = old.x;
  if (!m_Vertical) p.y = old.y;
  if (p == old) return;
  c->SetAnchoredPosition(p);
  // Lays the content out now instead of waiting for the next pass, so the bounds below and later
  // reads in this frame see the new position.
  c->Layout(c->parentRect());
  UpdateBounds();
}

void ScrollRect::UpdateBounds() {
  RectTransform* v = viewport();
  RectTransform* c = content();
  if (!v) return;
  Rect vr = v->rect();
  view_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!c) {
    content_ = Bounds2{};
    return;
  }
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // Takes the box around all four corners in viewport space, so a rotated or scaled content is
  // measured by the area it covers there.
  for (const Vector3& w : c->GetWorldCorners()) {
    Vector3 p = v->transform()->InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  content_ = {lo, hi};
  // A content smaller than the view counts as the view's size, around its pivot.
  Vector2 size = content_.size(), viewSize = view_.size();
  Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    // Pads the box to the view's size. View 100, content 40, pivot 0.5: the excess of 60 adds 30
    // on each side. With pivot 1 all 60 goes below the minimum, which keeps the content at the
    // maximum edge.
    float excess = viewSize[a] - size[a];
    if (excess > 0) {
      content_.min[a] -= excess * pivot[a];
      content_.max[a] += excess * (1 - pivot[a]);
    }
  }
}

// Returns the correction that closes a gap at an edge if the content moved by `delta`, zero when
// there is none. With a view of 0..100, a content minimum of 20 gives -20, and a maximum of 90
// gives +10. Disabled axes are left at zero, and the small tolerance keeps rounding noise from
// starting the spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (m_MovementType == MovementType::Unrestricted) return offset;
  const bool axes[2] = {m_Horizontal, m_Vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float lo = content_.min[a] + delta[a], hi = content_.max[a] + delta[a];
    float minOffset = view_.min[a] - lo, maxOffset = view_.max[a] - hi;
    if (minOffset < -0.001f) offset[a] = minOffset;
    else if (maxOffset > 0.001f) offset[a] = maxOffset;
  }
  return offset;
}

// Share of the hidden length lying before the view's minimum edge. Content that just fits has
// nothing hidden, so it reports 0 or 1 instead of dividing by zero.
float ScrollRect::NormalizedOnAxis(int a) const {
  float hidden = content_.size()[a] - view_.size()[a];
  if (hidden <= 0) return view_.min[a] > content_.min[a] ? 1.0f : 0.0f;
  return (view_.min[a] - content_.min[a]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float v, int a) {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  float hidden = content_.size()[a] - view_.size()[a];
  // View 0..100, content 300 long, v 0.25: 200 is hidden, so the minimum edge goes to -50. Moves
  // of 0.01 or less are dropped.
  float wantedMin = view_.min[a] - v * hidden;
  float move = wantedMin - content_.min[a];
  if (std::fabs(move) <= 0.01f) return;
  Vector2 d{0, 0};
  d[a] = move;
  Vector2 p = c->anchoredPosition() + ToContentParent(d);
  // Set directly: the axis may be one the user cannot drag.
  c->SetAnchoredPosition(p);
  c->Layout(c->parentRect());
  // Stops this axis so inertia does not carry the content away from the position just set.
  velocity_[a] = 0;
  UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

float ScrollRect::horizontalNormalizedPosition() const {
  // The bounds are a cache, refreshed even in this const getter so that the answer fits the
  // current layout.
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return NormalizedOnAxis(0);
}

float ScrollRect::verticalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return NormalizedOnAxis(1);
}

// The axes go one after the other; the second call measures again after the first has moved the
// content.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedOnAxis(p.x, 0);
  SetNormalizedOnAxis(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

bool ScrollRect::ScreenToViewport(Vector2 screen, Vector2& local) const {
  RectTransform* v = viewport();
  return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(v, screen, local);
}

// A left press stops a gliding content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !content()) return;
  UpdateBounds();
  // From the press, so the content stays under the finger (the drag threshold is
  // not lost).
  if (!ScreenToViewport(e.pressPosition, pointerStart_)) return;
  // The content's position in viewport units: its bounds' corner.
  contentStart_ = content_.min;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content()) return;
  Vector2 cursor;
  if (!ScreenToViewport(e.position, cursor)) return;
  UpdateBounds();
  // Where the drag puts the content, as a move from where it is now.
  Vector2 wanted = contentStart_ + (cursor - pointerStart_);
  // Relative to the current bounds, since the content may have moved since the last event.
  Vector2 delta = wanted - content_.min;
  if (!m_Horizontal) delta.x = 0;
  if (!m_Vertical) delta.y = 0;
  Vector2 offset = CalculateOffset(delta);
  // Puts the content exactly at the edge; for Clamped that is final, while Elastic gives part of
  // the pull back below. Pulled 100 past the edge of a view of 100, it ends about 35.5 past.
  delta += offset;
  if (m_MovementType == MovementType::Elastic) {
    // Past the edge the content follows only part of the way.
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) delta[a] -= RubberDelta(offset[a], view_.size()[a]);
  }
  SetContentPosition(ContentPosition() + ToContentParent(delta));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content()) return;
  UpdateBounds();
  Vector2 d = e.scrollDelta;
  // Wheel up shows what is above: the content moves down.
  d.y *= -1;
  if (m_Vertical && !m_Horizontal) {
    // With one axis enabled, the stronger wheel component drives it, so a vertical wheel also
    // scrolls a horizontal list.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (m_Horizontal && !m_Vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vector2 delta = d * m_ScrollSensitivity;
  // Only Clamped is held at the edge here. An Elastic content may overshoot, and LateUpdate
  // springs it back.
  if (m_MovementType == MovementType::Clamped) delta += CalculateOffset(delta);
  SetContentPosition(ContentPosition() + ToContentParent(delta));
}

void ScrollRect::LateUpdate() {
  if (!content()) return;
  UpdateBounds();
  if (awaitingLayout_) {
    // Stale rects (those of a view never laid out are the default 100 x 100) would
    // read as content past an edge: the spring would start, and inertia carry on.
    awaitingLayout_ = false;
    prevPosition_ = content_.min;
    NotifyIfMoved();
    return;
  }
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({0, 0});
  // Nothing runs during a drag, which owns the position, or when the content is at rest within its
  // edges.
  if (!dragging_ && dt > 0 && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
    Vector2 delta{0, 0};
    for (int a = 0; a < 2; ++a) {
      // The spring takes priority over inertia on an axis past its edge, and starts from the
      // current velocity so a fling runs into it smoothly.
      if (m_MovementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        float from = content_.min[a];
        float to = SmoothDamp(from, from + offset[a], speed, m_Elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[a] = speed;
        delta[a] = to - from;
      } else if (m_Inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 200 drops to 27 after one second. Speeds below 1 unit per second are cut to zero so
        // the motion ends.
        velocity_[a] *= std::pow(m_DecelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
        delta[a] = velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    if (m_MovementType == MovementType::Clamped) {
      // Trims the step to the edge and stops the axis that hit it, so velocity does not keep
      // pushing against the edge.
      Vector2 o = CalculateOffset(delta);
      delta += o;
      for (int a = 0; a < 2; ++a)
        if (o[a] != 0) velocity_[a] = 0;
    }
    SetContentPosition(ContentPosition() + ToContentParent(delta));
  }
  Vector2 now = content_.min;
  // OnDrag moved the content since the last frame, so the difference is the drag's speed. Blending
  // evens out jitter: a 0.02 s frame takes 20% of the new reading, one of 0.1 s or more takes it
  // whole. The result is what inertia continues with on release.
  if (dragging_ && m_Inertia && dt > 0) {
    Vector2 v = (now - prevPosition_) / dt;
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (v - velocity_) * k;
  }
  prevPosition_ = now;
  NotifyIfMoved();
}

// Called from LateUpdate, so several moves in one frame give one report, and a move made by a
// handler is reported in a later frame.
void ScrollRect::NotifyIfMoved() {
  Vector2 n{NormalizedOnAxis(0), NormalizedOnAxis(1)};
  if (notifiedOnce_ && n == lastNotified_) return;
  bool first = !notifiedOnce_;
  notifiedOnce_ = true;
  lastNotified_ = n;
  if (first) return;  // the position it starts at is no change
  // Invokes local copies, so a handler that changes the members does not alter the lists being
  // run.
  ActionList calls = m_OnValueChanged;
  Action<Vector2> callbacks = valueChanged_;
  calls.Invoke();
  callbacks.Invoke(n);
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("m_Content", &ScrollRect::m_Content)
      .Field("m_Viewport", &ScrollRect::m_Viewport)
      .Field("m_Horizontal", &ScrollRect::m_Horizontal)
      .Field("m_Vertical", &ScrollRect::m_Vertical)
      .Field("m_MovementType", &ScrollRect::m_MovementType)
      .Field("m_Elasticity", &ScrollRect::m_Elasticity)
      .Field("m_Inertia", &ScrollRect::m_Inertia)
      .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate)
      .Field("m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity)
      .Field("m_OnValueChanged", &ScrollRect::m_OnValueChanged)
      .Operation("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace fp
