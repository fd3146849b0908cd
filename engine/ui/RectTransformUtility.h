#pragma once
// Screen pixels to a rect's local units: a ray through the point against the
// rect's plane, through the camera its canvas is drawn with (none for overlays,
// where world units are screen pixels).

#include "engine/core/Math.h"

namespace fp {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
  // False when the ray misses the plane (edge-on, or behind the camera).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen);
  // The camera a rect's canvas projects through (null: overlay).
  static Camera* CanvasCamera(const RectTransform* rt);
};

}  // namespace fp
