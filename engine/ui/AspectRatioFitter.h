#pragma once
// Keeps its rect at `aspectRatio` (width / height): the width sets the height
// (WidthControlsHeight) or the other way round (HeightControlsWidth), or the rect
// fills its parent as far as the ratio allows, centred, inside it (FitInParent) or
// covering it (EnvelopeParent). None leaves the rect alone.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace fp {

enum class AspectMode : int { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

class AspectRatioFitter final : public Behaviour, public ILayoutSelfController {
  FP_OBJECT(AspectRatioFitter, Behaviour)
public:
  AspectMode aspectMode() const { return m_AspectMode; }
  void SetAspectMode(AspectMode m);
  float aspectRatio() const { return m_AspectRatio; }
  // Ratios at or below zero are refused (kept as they were).
  void SetAspectRatio(float r);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Reflect(TypeBuilder<AspectRatioFitter>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  AspectMode m_AspectMode = AspectMode::None;
  float m_AspectRatio = 1;
};

}  // namespace fp
