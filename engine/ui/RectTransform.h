#pragma once
// The rectangle of a UI element, relative to its parent's rectangle.
//
// A component beside the object's Transform (our Transform is final and owned by
// the object): the rect transform decides the Transform's local x and y at each
// layout pass (Canvas::UpdateLayout), and leaves z, rotation and scale to it.
// World corners therefore follow the ordinary transform hierarchy, so a rotated
// or scaled parent rotates and scales its rectangles as well.
//
// Layout, in the parent's local units (the parent's rect, or the canvas's):
//   anchorMinPos = parent.min + anchorMin * parent.size   (same for max)
//   size         = anchorMaxPos - anchorMinPos + sizeDelta
//   pivotPos     = lerp(anchorMinPos, anchorMaxPos, pivot) + anchoredPosition
// and the local rect is (-pivot * size, size) around the pivot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

#include <array>

namespace fp {


class RectTransform final : public Component {
  FP_OBJECT(RectTransform, Component)
public:
  Vector2 anchorMin() const { return m_AnchorMin; }
  Vector2 anchorMax() const { return m_AnchorMax; }
  Vector2 anchoredPosition() const { return m_AnchoredPosition; }
  Vector2 sizeDelta() const { return m_SizeDelta; }
  Vector2 pivot() const { return m_Pivot; }
  void SetAnchorMin(Vector2 v) { m_AnchorMin = v; }
  void SetAnchorMax(Vector2 v) { m_AnchorMax = v; }
  void SetAnchors(Vector2 min, Vector2 max) { m_AnchorMin = min, m_AnchorMax = max; }
  void SetAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; }
  void SetSizeDelta(Vector2 v) { m_SizeDelta = v; }
  void SetPivot(Vector2 v) { m_Pivot = v; }
  // Size along x / y in local units from the anchors (the parent rect known at the
  // last layout) and the size delta.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The local rectangle around the pivot, as of the last layout.
  Rect rect() const { return rect_; }
  // Corners in world space (canvas pixels for a screen-space overlay canvas):
  // bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  // Lays this rectangle out in `parentRect` (the parent's local rect) and writes
  // the Transform's local x and y. Canvas::UpdateLayout calls it top down.
  void Layout(const Rect& parentRect);
  // Sets the rect directly (root canvases: the screen size around the centre).
  void SetRootRect(Vector2 size);
  const Rect& parentRect() const { return parentRect_; }

  // Pure layout maths, shared with the tests: the rect (around the pivot) and the
  // pivot's position in the parent.
  static void Compute(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                      Vector2 sizeDelta, Vector2 pivot, Rect& rectOut, Vector2& pivotPosOut);

  static void Reflect(TypeBuilder<RectTransform>& t);

private:
  Vector2 m_AnchorMin{0.5f, 0.5f};
  Vector2 m_AnchorMax{0.5f, 0.5f};
  Vector2 m_AnchoredPosition{0, 0};
  Vector2 m_SizeDelta{100, 100};
  Vector2 m_Pivot{0.5f, 0.5f};
  Rect rect_{-50, -50, 100, 100};
  Rect parentRect_{0, 0, 0, 0};
};

}  // namespace fp
