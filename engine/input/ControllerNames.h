#pragma once
// Names of the game-controller buttons and axes as the engine numbers them
// (button n is the code JoystickButton<n>, KeyCode.h; axes are ControllerAxisId,
// InputAxis.h), for text formats such as replays:
//   buttons  A B X Y LeftShoulder RightShoulder Back Start LeftStick RightStick
//            Guide DPadUp DPadDown DPadLeft DPadRight Misc1 Paddle1..Paddle4
//   axes     LeftX LeftY RightX RightY TriggerLeft TriggerRight (DPadX and DPadY
//            follow the d-pad buttons and have no name here)
// A..Y are positions on the pad (south, east, west, north), whatever its labels.

#include <optional>
#include <string_view>

namespace fp {

// The analog axes a device reports (the d-pad axes are made from buttons).
inline constexpr int kControllerAnalogAxisCount = 6;

// Empty for a number that is not a button (0..19) or an analog axis (0..5).
std::string_view ControllerButtonName(int button);
std::string_view ControllerAxisName(int axis);
// Exact (case-sensitive) names; nothing when unknown.
std::optional<int> ControllerButtonFromName(std::string_view name);
std::optional<int> ControllerAxisFromName(std::string_view name);

}  // namespace fp
