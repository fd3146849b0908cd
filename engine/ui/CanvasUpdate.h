#pragma once
// One pass over every canvas of the loaded scenes: scalers, layout (top down), then
// the draw walk in draw order, which fills the overlay batch and records where each
// graphic was drawn for the raycasters. The event system runs it at the UI step
// (so the pointer meets this frame's layout) and the renderer's overlay pass at
// the render step.

#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

#include <vector>

namespace fp {

class Camera;
class Canvas;
class Graphic;
class OverlayBatch;

// A graphic as drawn in the last pass.
struct DrawnGraphic {
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;      // the canvas it belongs to (nearest)
  Ref<Canvas> rootCanvas;  // its draw unit's root
  Camera* camera = nullptr;  // projection camera (null: overlay); valid during the frame only
  int depth = 0;           // draw index: later draws are on top
  bool blocksRaycasts = true;  // canvas groups above allow hits
  bool clipped = false;
  Rect clip;               // screen pixels, when clipped
  float alpha = 1;         // canvas groups' alpha
};

class CanvasUpdate {
public:
  // Lays out and walks the canvases for a screen of w x h pixels; fills `batch`
  // when given.
  static void Refresh(OverlayBatch* batch, int widthPx, int heightPx);
  static const std::vector<DrawnGraphic>& drawn();
  // Screen point of a world point for a canvas camera (null: overlay, the identity).
  static Vector3 ToScreen(const Camera* camera, const Vector3& world);
};

}  // namespace fp
