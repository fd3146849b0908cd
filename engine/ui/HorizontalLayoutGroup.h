/*
 * Declares the left-to-right form of the shared row and column layout, overriding the four layout
 * passes and adding no fields of its own to store or reflect.
 */
#pragma once
// Children left to right (see HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace fp {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  FP_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Reflect(TypeBuilder<HorizontalLayoutGroup>&) {}
};

}  // namespace fp
