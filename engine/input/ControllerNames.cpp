/*
 * Turns controller button and axis numbers into names and back through two tables in which an
 * entry's position is its number, so both directions read the same data and cannot disagree.
 */
#include "engine/input/ControllerNames.h"

#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"

#include <iterator>

namespace fp {

namespace {

// In button-number order: the same order as InputService's table of SDL buttons.
constexpr std::string_view kButtons[] = {"A",          "B",      "X",       "Y",         "LeftShoulder",
                                         "RightShoulder", "Back", "Start",  "LeftStick", "RightStick",
                                         "Guide",      "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
                                         "Misc1",      "Paddle1", "Paddle2", "Paddle3",  "Paddle4"};
// A button added without a name here, or a name without a button, fails to compile.
static_assert(std::size(kButtons) == kControllerButtonCount);

constexpr std::string_view kAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
static_assert(std::size(kAxes) == kControllerAnalogAxisCount);
// The d-pad axes come after TriggerRight in the enum, so they stay outside this table.
static_assert(int(ControllerAxisId::TriggerRight) == kControllerAnalogAxisCount - 1);

// Compares entry by entry and returns the position, so "RightY" gives 3; an empty string matches
// no entry.
template <size_t N>
std::optional<int> Find(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return int(i);
  return std::nullopt;
}

}  // namespace

std::string_view ControllerButtonName(int button) {
  return button >= 0 && button < int(std::size(kButtons)) ? kButtons[button] : std::string_view();
}
std::string_view ControllerAxisName(int axis) {
  return axis >= 0 && axis < int(std::size(kAxes)) ? kAxes[axis] : std::string_view();
}
std::optional<int> ControllerButtonFromName(std::string_view name) { return Find(kButtons, name); }
std::optional<int> ControllerAxisFromName(std::string_view name) { return Find(kAxes, name); }

}  // namespace fp
