#pragma once
// The device input facade: keys, mouse, touches, controllers and the named axes
// and buttons of the current context's InputService (InputService.h). Everything
// reads the state of the current frame, taken at its platform-events step. A
// context without an input service has no devices: nothing is held, axes read 0.
//
// This is the engine's plain device layer. The game's own gate over player input
// (switched off during scene transitions) sits on top of it in game code.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Input {
public:
  // Keys, mouse buttons (Mouse0..6) and controller buttons alike.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool anyKey();                 // any code held
  static bool anyKeyDown();             // any code went down this frame
  // The lowest code that went down this frame (None if none did): keys before
  // mouse buttons before controller buttons.
  static KeyCode FirstKeyDown();

  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left corner: the bottom row of pixels is y = 0.
  static Vector2 mousePosition();
  static Vector2 mouseDelta();        // pixels moved this frame, y up
  static Vector2 mouseScrollDelta();  // wheel notches this frame, y positive away from the user
  static bool mousePresent();

  static int touchCount();
  // Throws std::out_of_range when index is not below touchCount().
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  static bool touchSupported();
  // On by default. Off: only the first finger of a gesture is reported.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Named axes and buttons of the input settings. A name that is not set up reads
  // 0 / false and is reported once as an error.
  static float GetAxis(std::string_view name);     // smoothed, -1..1
  static float GetAxisRaw(std::string_view name);  // without smoothing
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  // Whether the input settings set up an axis or button of that name (asking
  // does not report a missing one).
  static bool IsAxisSetUp(std::string_view name);

  static std::vector<std::string> GetJoystickNames();

  static bool cursorVisible();
  static void SetCursorVisible(bool visible);
};

}  // namespace fp
