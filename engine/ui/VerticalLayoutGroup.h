/*
 * Declares the vertical group's four layout passes, calculating and setting on each axis.
 */
#pragma once
// Children top to bottom (see HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace fp {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  FP_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  // Empty because this class adds no fields of its own to the base's.
  static void Reflect(TypeBuilder<VerticalLayoutGroup>&) {}
};

}  // namespace fp
