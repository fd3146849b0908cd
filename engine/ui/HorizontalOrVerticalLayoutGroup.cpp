/*
 * Implements the layout shared by rows and columns, one axis at a time. CalcAlongAxis combines the
 * children's sizes into the group's own minimum, preferred and flexible totals, and
 * SetChildrenAlongAxis later reads those totals to share out the real size, so it must run second
 * for the same axis. Both get child sizes from GetChildSizes, so measuring and placing follow the
 * same control and expand rules. Setters mark the layout dirty only when a value changes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace fp {

namespace {
template <class V>
bool Change(V& field, V v) {
  if (field == v) return false;
  field = v;
  return true;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
  if (Change(m_Spacing, v)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
  if (Change(m_ChildForceExpandWidth, v)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
  if (Change(m_ChildForceExpandHeight, v)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
  if (Change(m_ChildControlWidth, v)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
  if (Change(m_ChildControlHeight, v)) SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool v) {
  if (Change(m_ReverseArrangement, v)) SetDirty();
}

// A child whose size is not controlled reports its current rect as both minimum and preferred, so
// it neither shrinks nor grows. Force expand still gives it a flexible share: its slot widens
// while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!controlSize) {
    min = preferred = axis == 0 ? child->rect().width : child->rect().height;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = float(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
  bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when this axis is not the one children are stacked on: the height of a row or the width
  // of a column.
  bool across = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    if (across) {
      // Across the stack children overlap in extent, so the largest one decides; along it, sizes
      // add up.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + m_Spacing;
      totalPreferred += preferred + m_Spacing;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing, so the last is removed: three children of 50 with spacing 10 and
  // padding 20 total 20 + 180 - 10 = 190.
  if (!across && !rectChildren_.empty()) totalMin -= m_Spacing, totalPreferred -= m_Spacing;
  // A child may report a minimum above its preferred size; this keeps the totals ordered for the
  // interpolation in SetChildrenAlongAxis.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* self = rectTransform();
  if (!self) return;
  float size = axis == 0 ? self->rect().width : self->rect().height;
  bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
  bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  size_t n = rectChildren_.size();
  // Reversal changes only which child takes each slot; the slots still run from the left or top.
  auto childAt = [&](size_t i) { return rectChildren_[m_ReverseArrangement ? n - 1 - i : i]; };
  if (across) {
    float inner = size - float(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    for (size_t i = 0; i < n; ++i) {
      RectTransform* child = childAt(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, control, expand, min, preferred, flexible);
      // With 180 inside the padding, a child preferring 80 gets 80, or the full 180 if flexible. A
      // minimum of 200 wins over both and overflows the group.
      float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float own = axis == 0 ? child->rect().width : child->rect().height;
        // The child keeps its own size and is aligned inside its slot: 60 in a slot of 100 at
        // alignment 0.5 moves by 20.
        SetChildAlongAxis(child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  float pos = float(axis == 0 ? m_Padding.m_Left : m_Padding.m_Top);
  float flexMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  // Room beyond the preferred total either moves the whole block by the alignment, when nothing is
  // flexible, or is split by flexible weight: 100 spare over weights 1 and 3 gives 25 and 75.
  // Padding is subtracted because the offset is asked for the children alone.
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - float(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical()));
    else
      flexMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // Between min and preferred, every child grows by the same share of its range.
  float lerp = 0;
  // Equal totals would divide by zero, and then there is no range to share. With minimum 100,
  // preferred 300 and size 200, lerp is 0.5.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    lerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
  for (size_t i = 0; i < n; ++i) {
    RectTransform* child = childAt(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    // When the group is smaller than its minimum, lerp is 0 and children stay at their minimum,
    // running past the edge.
    float childSize = min + (preferred - min) * lerp + flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->rect().width : child->rect().height;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not the child's own size, so uncontrolled children do not shift the
    // ones after them.
    pos += childSize + m_Spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
      .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
      .Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight)
      .Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
      .Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight)
      .Field("m_ReverseArrangement", &HorizontalOrVerticalLayoutGroup::m_ReverseArrangement);
}

}  // namespace fp
