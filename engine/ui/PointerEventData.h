#pragma once
// One pointer (mouse button or finger) as the input module tracks it between
// frames. Handlers may change `pointerPress` and `pointerDrag` (a list item handing
// its drag to the scroll view, say); the module reads them again after each call.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace fp {

class GameObject;

class PointerEventData : public BaseEventData {
public:
  enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };
  // Mouse buttons use negative ids (-1 left, -2 right, -3 middle); fingers their id.
  static constexpr int kMouseLeftId = -1, kMouseRightId = -2, kMouseMiddleId = -3;

  using BaseEventData::BaseEventData;

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position{0};       // screen pixels, origin at the bottom left
  Vector2 delta{0};          // since the last frame
  Vector2 pressPosition{0};
  Vector2 scrollDelta{0};
  float clickTime = 0;       // unscaled time of the last press
  int clickCount = 0;        // presses in a row on the same object, each within kClickInterval
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the deepest object the pointer is over (with a handler or not)
  Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> lastPress;        // the previous press target (for click counts)
  Ref<GameObject> pointerDrag;      // the object receiving drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got enter

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}  // namespace fp
