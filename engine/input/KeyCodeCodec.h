#pragma once
// Key codes in content files: by name ("Space", "LeftArrow", "JoystickButton0"),
// so a typo is a load fault with its JSON path rather than a silently dead
// binding; null or "" is KeyCode::None. Include it wherever a reflected field
// holds key codes (the loaders must see this, not the plain enum as a number).

#include "engine/assets/Reflect.h"
#include "engine/input/KeyCode.h"

#include <optional>
#include <string>

namespace fp {

template <>
struct Codec<KeyCode> {
  static std::string kind() { return "KeyCode"; }
  static bool Read(const Json& j, KeyCode& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = KeyCode::None;
      return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a key name such as \"Space\", \"LeftArrow\" or \"JoystickButton0\"");
    const std::string name = j.get<std::string>();
    if (name.empty()) {
      out = KeyCode::None;
      return true;
    }
    std::optional<KeyCode> code = KeyCodeFromName(name);
    if (!code) return ctx.Fail("unknown key name \"" + name + "\"");
    out = *code;
    return true;
  }
};

}  // namespace fp
