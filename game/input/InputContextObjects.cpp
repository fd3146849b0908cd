/*
 * Turns the kind of input in use into the active state of a list of hint objects. The codec fills
 * `activeWhen` from content, as a name or a small number, and the inherited check calls the update
 * here when the kind changes, which tests that kind's bit and switches the whole list the same
 * way.
 */
#include "game/input/InputContextObjects.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

#include <string_view>
#include <utility>

namespace fp {
// A flag set: one of the named sets, or any number 0..7 (a set the names do not
// cover, such as controller and touch, is written as its number: 5).
template <>
struct Codec<game::InputContextObjects::InputType> {
  using Flags = game::InputContextObjects::InputType;
  static std::string kind() { return "InputContextObjects.InputType"; }
  static bool Read(const Json& j, Flags& out, LoadContext& ctx) {
    static constexpr std::pair<std::string_view, Flags> kNames[] = {
        {"Joystick", Flags::Joystick}, {"Keyboard", Flags::Keyboard}, {"Touch", Flags::Touch},
        {"JoystickKeyboard", Flags::JoystickKeyboard}, {"All", Flags::All}};
    // A string that matches no name falls through to the failure at the end, and `out` keeps its
    // value.
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      for (const auto& [name, value] : kNames)
        if (name == s) {
          out = value;
          return true;
        }
    } else if (j.is_number_integer()) {
      const int64_t v = j.get<int64_t>();
      // Checked on the 64-bit value before narrowing, so 4294967297 is refused instead of becoming
      // 1. Zero is accepted and hides the objects for every kind.
      if (v >= 0 && v <= 7) {
        out = Flags(int(v));
        return true;
      }
    }
    return ctx.Fail("expected \"Joystick\", \"Keyboard\", \"Touch\", \"JoystickKeyboard\", \"All\" or a flag number 0..7");
  }
};
}  // namespace fp

namespace fp::game {

void InputContextObjects::Reflect(fp::TypeBuilder<InputContextObjects>& t) {
  t.Field("activeWhen", &InputContextObjects::activeWhen).Field("tartgeObjects", &InputContextObjects::tartgeObjects);
}

void InputContextObjects::OnInputChangedUpdate(InputContext::InputType inputChoice) {
  // With JoystickKeyboard (3), kind 1 tests 3 & 2 and shows the objects; kind 2 tests 3 & 4, gets
  // 0 and hides them.
  const bool show = Includes(activeWhen, inputChoice);
  for (const fp::Ref<fp::GameObject>& ref : tartgeObjects)
    if (fp::GameObject* go = ref.get()) go->SetActive(show);
}

}  // namespace fp::game
