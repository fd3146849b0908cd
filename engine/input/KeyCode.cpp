/*
 * Translates key codes to names and back, using two tables built on first use from the same
 * FP_KEY_CODES list that defines the enum.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace fp {

namespace {

struct NamedCode {
  std::string_view name;
  int value;
};

constexpr NamedCode kNamedCodes[] = {
#define FP_KEY_CODE_ROW(name, value) {#name, value},
    FP_KEY_CODES(FP_KEY_CODE_ROW)
#undef FP_KEY_CODE_ROW
};

const std::array<std::string_view, kKeyCodeCount>& NamesByValue() {
  static const auto table = [] {
    std::array<std::string_view, kKeyCodeCount> t{};
    // Numbers without a row keep the empty view, which KeyCodeName returns for gaps such as 200.
    for (const NamedCode& c : kNamedCodes) t[c.value] = c.name;
    return t;
  }();
  return table;
}

}  // namespace

std::string_view KeyCodeName(KeyCode code) {
  int v = int(code);
  if (v < 0 || v >= kKeyCodeCount) return {};
  return NamesByValue()[v];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // The keys are views of string literals, which live for the whole program, so the map needs no
  // copies.
  static const auto byName = [] {
    std::unordered_map<std::string_view, KeyCode> m;
    for (const NamedCode& c : kNamedCodes) m.emplace(c.name, KeyCode(c.value));
    return m;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

}  // namespace fp
