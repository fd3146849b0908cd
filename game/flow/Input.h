#pragma once
// The game's gate over player input. Every query of the game's own code goes
// through here: while `enableInput` is on it forwards to the device layer
// (fp::Input), while it is off it answers as if nothing happened (no touches, no
// key or button held, pressed or released, axes 0, pointer at (0, 0)). Scene
// transitions switch it off while the screen is covered. Capability queries
// (touch supported, mouse present, multi-touch) always forward.
//
// The flag is per context: a new engine context starts with input on.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string_view>
#include <vector>

namespace fp::game {

class Input {
public:
  Input() = delete;

  static bool enableInput();
  static void SetEnableInput(bool enable);

  static bool GetKey(fp::KeyCode key);
  static bool GetKeyDown(fp::KeyCode key);
  static bool GetKeyUp(fp::KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left corner.
  static fp::Vector2 mousePosition();
  static fp::Vector2 mouseScrollDelta();

  static int touchCount();
  // While input is off there is no touch to ask for: throws std::out_of_range
  // "Input is disabled touchCount is 0". Otherwise as fp::Input::GetTouch.
  static fp::Touch GetTouch(int index);
  static std::vector<fp::Touch> touches();

  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // Capabilities: forwarded whatever the flag says.
  static bool touchSupported();
  static bool mousePresent();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace fp::game
