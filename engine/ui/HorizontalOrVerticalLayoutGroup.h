#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart.
// Along the group's axis each child gets its minimum size, growing towards its
// preferred size as the rect allows, and the space beyond shared by flexible
// sizes; across it, the rect's inner size within its min and (when not flexible)
// preferred size. `childControlWidth/Height` off: the child keeps its own size
// and is only placed. `childForceExpandWidth/Height`: every child counts as
// flexible (at least 1). `reverseArrangement`: the last child first.

#include "engine/ui/LayoutGroup.h"

namespace fp {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  FP_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
  float spacing() const { return m_Spacing; }
  void SetSpacing(float v);
  bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
  bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
  bool childControlWidth() const { return m_ChildControlWidth; }
  bool childControlHeight() const { return m_ChildControlHeight; }
  bool reverseArrangement() const { return m_ReverseArrangement; }
  void SetChildForceExpandWidth(bool v);
  void SetChildForceExpandHeight(bool v);
  void SetChildControlWidth(bool v);
  void SetChildControlHeight(bool v);
  void SetReverseArrangement(bool v);

  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  float m_Spacing = 0;
  bool m_ChildForceExpandWidth = true, m_ChildForceExpandHeight = true;
  bool m_ChildControlWidth = true, m_ChildControlHeight = true;
  bool m_ReverseArrangement = false;

private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
};

}  // namespace fp
