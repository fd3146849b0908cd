#pragma once
// A text that scene objects and components hold by key instead of as a literal:
// its value is the key's text in the current language. Authored in content as
// {"Key": "YES"}; converts from a key and to the localised text.

#include "engine/core/TypeInfo.h"

#include <string>
#include <utility>

namespace fp::game::Locate {

struct LocalizedString {
  static constexpr const char* kDefaultKey = "DEFAULT_KEY";

  std::string Key = kDefaultKey;

  LocalizedString() = default;
  LocalizedString(std::string key) : Key(std::move(key)) {}  // NOLINT: a key converts on purpose
  LocalizedString(const char* key) : Key(key) {}             // NOLINT

  // Localized::GetString(Key): "???" (and a warning) when the key is missing.
  std::string Value() const;
  // The value with every "{0}" replaced by `arg`. Only "{0}" is read: a
  // translation's text is not trusted as a format string.
  std::string Format(const std::string& arg) const;
  std::string ToString() const { return Value(); }
  operator std::string() const { return Value(); }  // NOLINT: reads as the text

  static void Reflect(fp::StructBuilder<LocalizedString>& s);
};

}  // namespace fp::game::Locate
