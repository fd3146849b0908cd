#pragma once
// Base of the layout groups: a controller of its direct children's rects (the
// active ones with a rect, in child order, without an element that ignores
// layout), inside its own rect less `padding`; whatever space the children leave
// is shared out by `childAlignment`. A group is also a layout element: its sizes
// are what its children need, so a parent group or a size fitter can follow them.
//
// A driven child is anchored at the group's top left; the group writes its size
// delta and anchored position.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

#include <vector>

namespace fp {

class RectTransform;
template <class S>
class StructBuilder;

struct RectOffset {
  int m_Left = 0, m_Right = 0, m_Top = 0, m_Bottom = 0;
  int horizontal() const { return m_Left + m_Right; }
  int vertical() const { return m_Top + m_Bottom; }
  bool operator==(const RectOffset&) const = default;
  static void Reflect(StructBuilder<RectOffset>& s);
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
  FP_OBJECT(LayoutGroup, Behaviour)
public:
  const RectOffset& padding() const { return m_Padding; }
  void SetPadding(const RectOffset& p);
  TextAnchor childAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  // The children laid out, as of the last horizontal calculation.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void SetDirty();
  RectTransform* rectTransform() const;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of `requiredSpaceWithoutPadding` starts along `axis` (from the
  // left or the top), by the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: the alignment's share of surplus along `axis` (x from the left,
  // y from the top).
  float GetAlignmentOnAxis(int axis) const;
  // Places a child `pos` from the group's left (x) or top (y), `size` long.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  // Places it keeping its own size.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos);

  RectOffset m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;

private:
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace fp
