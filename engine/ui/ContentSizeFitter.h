#pragma once
// Sizes its own rect along each axis to what its layout elements ask: the
// minimum or the preferred size (a vertical group's height, a text's width), or
// leaves the axis alone (Unconstrained). The size is set around the pivot with the
// current anchors.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace fp {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public Behaviour, public ILayoutSelfController {
  FP_OBJECT(ContentSizeFitter, Behaviour)
public:
  FitMode horizontalFit() const { return m_HorizontalFit; }
  FitMode verticalFit() const { return m_VerticalFit; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  static void Reflect(TypeBuilder<ContentSizeFitter>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Fit(int axis);
  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::Unconstrained;
};

}  // namespace fp
