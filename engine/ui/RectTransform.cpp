/*
 * Computes a rect from its anchors and its parent's rect, caches both, and places the Transform at
 * the pivot. Setters change only the inputs, so the cached rect and the corners built from it
 * follow at the next layout, which must reach parents before children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Transform.h"

namespace fp {

// A 200 x 100 parent at (0, 0), anchors 0 to 1, size delta (-20, -20) and a centred pivot give
// size 180 x 80, rect origin (-90, -40) and pivot position (100, 50) plus the anchored position.
void RectTransform::Compute(const Rect& p, Vector2 aMin, Vector2 aMax, Vector2 anchored, Vector2 sizeDelta,
                            Vector2 pivot, Rect& rectOut, Vector2& pivotPosOut) {
  Vector2 pMin{p.x, p.y}, pSize{p.width, p.height};
  Vector2 lo = pMin + aMin * pSize;
  Vector2 hi = pMin + aMax * pSize;
  Vector2 size = hi - lo + sizeDelta;
  pivotPosOut = lo + (hi - lo) * pivot + anchored;
  rectOut = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

void RectTransform::Layout(const Rect& parentRect) {
  parentRect_ = parentRect;
  Vector2 pivotPos;
  Compute(parentRect, m_AnchorMin, m_AnchorMax, m_AnchoredPosition, m_SizeDelta, m_Pivot, rect_, pivotPos);
  Transform* t = transform();
  Vector3 lp = t->localPosition();
  // Writes the Transform only when x or y really changes, and passes its own z back.
  if (lp.x != pivotPos.x || lp.y != pivotPos.y) t->SetLocalPosition({pivotPos.x, pivotPos.y, lp.z});
}

void RectTransform::SetRootRect(Vector2 size) {
  rect_ = Rect(-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y);
  parentRect_ = rect_;
}

// Solves the layout formula for the size delta: anchors 0.25 to 0.75 in a parent 200 wide span
// 100, so a size of 150 stores 50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  float parentSize = axis == 0 ? parentRect_.width : parentRect_.height;
  float anchorSpan = (axis == 0 ? m_AnchorMax.x - m_AnchorMin.x : m_AnchorMax.y - m_AnchorMin.y) * parentSize;
  (axis == 0 ? m_SizeDelta.x : m_SizeDelta.y) = size - anchorSpan;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect& r = rect_;
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  const Transform* t = transform();
  for (Vector3& v : c) v = t->TransformPoint(v);
  return c;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("m_AnchorMin", &RectTransform::m_AnchorMin)
      .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
      .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
      .Field("m_SizeDelta", &RectTransform::m_SizeDelta)
      .Field("m_Pivot", &RectTransform::m_Pivot);
}

}  // namespace fp
