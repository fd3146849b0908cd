/*
 * Computes a canvas's scale factor from its settings and the screen size, falling back to 1 for
 * sizes or factors that are not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <cmath>

namespace fp {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0 ? m_ScaleFactor : 1;
  // Keeps the divisions and logarithms below defined.
  if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(screen.x / m_ReferenceResolution.x);
  float logH = std::log2(screen.y / m_ReferenceResolution.y);
  // Reference 800 x 600, screen 1600 x 600, match 0.5: the logs are 1 and 0, the blend 0.5, the
  // factor about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
      .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor)
      .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
      .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight);
}

}  // namespace fp
