#pragma once
// A scroll view: `content` moves inside `viewport` (its own rect when none; the
// content is a child of the viewport) when dragged or scrolled, along the enabled
// axes.
//
// Movement past the edges: Unrestricted lets it go; Elastic lets a drag pull past
// the edge with growing resistance and springs back over about `elasticity`
// seconds; Clamped never leaves the edges. A content smaller than the view counts
// as the view's size around its pivot. With `inertia` the content keeps its
// release velocity, slowed to `decelerationRate` of it per second. Times are real
// time (it scrolls in a paused game's menus).
//
// `normalizedPosition` is 0..1 per axis: x 0 shows the content's left edge, y 0
// its bottom edge. Changes of position report it to `onValueChanged` (authored
// calls) and `valueChanged` (run-time callbacks).

#include "engine/assets/ActionList.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace fp {

class RectTransform;

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
  FP_OBJECT(ScrollRect, Behaviour)
public:
  RectTransform* content() const;
  void SetContent(RectTransform* rt) { m_Content = rt; }
  // The viewport, else the scroll view's own rect.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt) { m_Viewport = rt; }
  bool horizontal() const { return m_Horizontal; }
  bool vertical() const { return m_Vertical; }
  void SetHorizontal(bool v) { m_Horizontal = v; }
  void SetVertical(bool v) { m_Vertical = v; }
  MovementType movementType() const { return m_MovementType; }
  void SetMovementType(MovementType m) { m_MovementType = m; }
  float elasticity() const { return m_Elasticity; }
  void SetElasticity(float e) { m_Elasticity = e; }
  bool inertia() const { return m_Inertia; }
  void SetInertia(bool v) { m_Inertia = v; }
  float decelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float r) { m_DecelerationRate = r; }
  float scrollSensitivity() const { return m_ScrollSensitivity; }
  void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  ActionList& onValueChanged() { return m_OnValueChanged; }
  Action<Vector2>& valueChanged() { return valueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  static void Reflect(TypeBuilder<ScrollRect>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  struct Bounds2 {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 size() const { return max - min; }
  };
  // View and content in the viewport's local units.
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float v, int axis);
  // Content position as its anchored position; deltas are in viewport units.
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 p);
  Vector2 ToContentParent(Vector2 viewportDelta) const;
  bool ScreenToViewport(Vector2 screen, Vector2& local) const;
  void NotifyIfMoved();

  Ref<RectTransform> m_Content;
  Ref<RectTransform> m_Viewport;
  bool m_Horizontal = true, m_Vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1;
  ActionList m_OnValueChanged;
  Action<Vector2> valueChanged_;

  Bounds2 view_, content_;
  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};   // viewport units
  Vector2 contentStart_{0, 0};   // viewport units, ContentPosition()
  Vector2 prevPosition_{0, 0};
  // Set when enabled: a view shown in the middle of a frame has its rects laid out
  // only at the frame's next layout pass, so its first LateUpdate does not move it.
  bool awaitingLayout_ = false;
  Vector2 lastNotified_{-1, -1};
  bool notifiedOnce_ = false;
};

}  // namespace fp
