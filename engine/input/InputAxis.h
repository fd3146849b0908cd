#pragma once
// One entry of the input settings: a named axis (also usable as a button) fed by
// keys and buttons, by mouse movement, or by a controller axis. Several entries may
// share a name ("Horizontal" from the arrow keys and from the left stick): the
// name's axis is the entry with the largest magnitude, its button is held while any
// entry's is.
//
// JSON (inside the "Input Settings" asset's "m_Axes" list):
//   {"name": "Horizontal", "negativeButton": "LeftArrow", "positiveButton": "RightArrow",
//    "altNegativeButton": "A", "altPositiveButton": "D", "gravity": 3, "sensitivity": 3, "snap": true}
//   {"name": "Horizontal", "type": "ControllerAxis", "axis": 0, "dead": 0.19}
//   {"name": "Submit", "positiveButton": "Return", "altPositiveButton": "JoystickButton0"}
// Buttons are key-code names (KeyCode.h); "" means none.

#include "engine/core/TypeInfo.h"  // StructBuilder
#include "engine/input/KeyCode.h"

#include <string>

namespace fp {

enum class InputAxisType {
  KeyOrButton,     // the four buttons below; also the named button
  MouseMovement,   // `axis` 0: horizontal motion, 1: vertical motion, 2: wheel (per frame, pixels / notches)
  ControllerAxis,  // `axis` of controller `joyNum`; also a named button past the press threshold
};

// Controller axes as `axis` numbers. Y axes read positive downwards, as controllers
// report them: set `invert` for an up-positive "Vertical". Triggers read 0..1.
// The d-pad axes are made from the d-pad buttons (-1, 0 or 1).
enum class ControllerAxisId { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, TriggerLeft = 4, TriggerRight = 5,
                              DPadX = 6, DPadY = 7 };
inline constexpr int kControllerAxisCount = 8;

struct InputAxis {
  std::string name;
  KeyCode negativeButton = KeyCode::None;
  KeyCode positiveButton = KeyCode::None;
  KeyCode altNegativeButton = KeyCode::None;
  KeyCode altPositiveButton = KeyCode::None;
  // Key axes move toward the pressed side at `sensitivity` units per second and
  // back to 0 at `gravity` units per second; 0 means at once. For mouse and
  // controller axes `sensitivity` scales the value.
  float gravity = 0;
  float sensitivity = 1;
  // Magnitudes below this read as 0 (controller sticks rest slightly off centre).
  float dead = 0.001f;
  bool snap = false;    // a key axis pressed the other way jumps through 0 at once
  bool invert = false;
  InputAxisType type = InputAxisType::KeyOrButton;
  int axis = 0;         // see InputAxisType and ControllerAxisId
  int joyNum = 0;       // 0: every controller (largest magnitude wins), 1..8: that controller

  static void Reflect(StructBuilder<InputAxis>& s);
};

// A controller axis counts as a pressed button from this magnitude on, and as
// released again below kAxisReleaseThreshold: the gap keeps a stick resting near
// the threshold from sending a stream of presses.
inline constexpr float kAxisPressThreshold = 0.5f;
inline constexpr float kAxisReleaseThreshold = 0.35f;

// Empty when the entry is usable, else what is wrong with it.
std::string InputAxisProblem(const InputAxis& axis);

}  // namespace fp
