#pragma once
// One finger on the screen as the input state reports it for the current frame.

#include "engine/core/Math.h"

namespace fp {

// Began: down this frame. Moved/Stationary: still down, moved or not since the last
// frame. Ended: lifted this frame. Canceled: the system took the touch away (focus
// lost, application sent to the background). Ended and Canceled touches are
// reported for one frame and then dropped.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  // Small and stable while the finger is down: the lowest number no other touch of
  // this frame holds. A later finger may reuse it once this touch is gone.
  int fingerId = 0;
  Vector2 position{0};       // pixels, origin at the bottom left of the screen
  Vector2 deltaPosition{0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  float pressure = 1;        // 0..1 as the device reports it; 1 when it cannot tell
};

}  // namespace fp
