#pragma once
// Hits the graphics of its canvas (the canvas on its object or above it): every
// `raycastTarget` graphic drawn in the last canvas pass whose rect contains the
// pointer, that no canvas group above lets the pointer through and no mask clips.
// Hits sort by draw order, topmost first. `ignoreReversedGraphics` skips graphics
// seen from behind.

#include "engine/ui/BaseRaycaster.h"

namespace fp {

class Canvas;

class GraphicRaycaster final : public BaseRaycaster {
  FP_OBJECT(GraphicRaycaster, BaseRaycaster)
public:
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int sortingPriority() const override { return 100; }
  bool ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
  void SetIgnoreReversedGraphics(bool v) { m_IgnoreReversedGraphics = v; }

  static void Reflect(TypeBuilder<GraphicRaycaster>& t);

private:
  Canvas* canvas() const;
  bool m_IgnoreReversedGraphics = true;
};

}  // namespace fp
