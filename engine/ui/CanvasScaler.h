#pragma once
// Sets its canvas's scale factor (screen pixels per canvas unit) each layout pass.
// - ConstantPixelSize: scaleFactor.
// - ScaleWithScreenSize: screen size against referenceResolution; `matchWidthOrHeight`
//   0 follows the width, 1 the height, values between blend the two in log2 space
//   (so 0.5 of a screen twice as wide and half as tall stays at 1).
// Only root overlay and camera canvases are scaled; world canvases keep 1.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace fp {

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public Behaviour {
  FP_OBJECT(CanvasScaler, Behaviour)
public:
  ScaleMode uiScaleMode() const { return m_UiScaleMode; }
  void SetUiScaleMode(ScaleMode m) { m_UiScaleMode = m; }
  float scaleFactor() const { return m_ScaleFactor; }
  void SetScaleFactor(float s) { m_ScaleFactor = s; }
  Vector2 referenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(Vector2 r) { m_ReferenceResolution = r; }
  float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
  void SetMatchWidthOrHeight(float m) { m_MatchWidthOrHeight = m; }

  // The scale factor for a screen of `screenSize` pixels.
  float ComputeScaleFactor(Vector2 screenSize) const;

  static void Reflect(TypeBuilder<CanvasScaler>& t);

private:
  ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
  float m_ScaleFactor = 1;
  Vector2 m_ReferenceResolution{800, 600};
  float m_MatchWidthOrHeight = 0;
};

}  // namespace fp
