/*
 * Reads an enum from JSON by searching one table of names and values, for a string by exact,
 * case-sensitive name and for an integer by value. The macro supplies the Codec members, which
 * pass that table to the shared template.
 */
#pragma once
// Definitions of the named-enum readers declared with FP_NAMED_ENUM_CODEC
// (include in .cpp files only: it brings in the JSON library).
//
//   FP_NAMED_ENUM_READER(WrapMode, {{"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}})

#include "engine/assets/Reflect.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace fp::detail {

template <class E>
bool ReadNamedEnum(const Json& j, E& out, LoadContext& ctx, std::initializer_list<std::pair<std::string_view, E>> names) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    for (const auto& [name, value] : names)
      if (name == s) {
        out = value;
        return true;
      }
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    for (const auto& [name, value] : names)
      if (static_cast<int64_t>(value) == v) {
        out = value;
        return true;
      }
  }
  // Reached for an unlisted name or number and for other JSON types, including a fractional
  // number; out is left untouched.
  std::string expected = "expected one of";
  bool first = true;
  for (const auto& [name, value] : names) {
    expected += first ? " \"" : ", \"";
    expected += name;
    expected += "\"";
    first = false;
  }
  expected += " (or its number)";
  return ctx.Fail(expected);
}

}  // namespace fp::detail

// Variadic because the preprocessor splits the braced table at its commas; __VA_ARGS__ puts it
// back together.
#define FP_NAMED_ENUM_READER(E, ...)                                                     \
  std::string Codec<E, void>::kind() { return #E; }                                      \
  bool Codec<E, void>::Read(const nlohmann::json& j, E& out, LoadContext& ctx) {         \
    return ::fp::detail::ReadNamedEnum<E>(j, out, ctx, __VA_ARGS__);                     \
  }
