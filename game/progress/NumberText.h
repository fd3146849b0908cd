#pragma once
// The text forms of numbers and booleans in the save files. Files must read the
// same on every machine, so nothing here looks at the user's locale: '.' is the
// decimal point, there is no digit grouping, and "True"/"False" are the booleans.
//
// Floats are written in the general format with at most 7 significant digits
// (doubles with 15), fixed-point while the decimal exponent lies in [-5, precision),
// else with an exponent of at least two digits: 0.8 -> "0.8", 1e-10 -> "1E-10",
// 123456789 -> "1.234568E+08". Negative zero keeps its sign ("-0"); the specials
// are "NaN", "Infinity" and "-Infinity".

#include <cstdint>
#include <string>
#include <string_view>

namespace fp::game {

class NumberText {
public:
  static std::string FormatInt32(int32_t value);
  static std::string FormatInt64(int64_t value);
  static std::string FormatSingle(float value);
  static std::string FormatDouble(double value);
  static const char* FormatBool(bool value) { return value ? "True" : "False"; }

  // Lenient the way hand-edited files need: white space around the text and a
  // leading '+' are accepted. The whole text must be the number; out-of-range
  // values fail rather than wrap or saturate.
  static bool TryParseInt16(std::string_view text, int16_t& out);
  static bool TryParseInt32(std::string_view text, int32_t& out);
  static bool TryParseInt64(std::string_view text, int64_t& out);
  // Also accepts "NaN", "Infinity" and "-Infinity" in any letter case.
  static bool TryParseSingle(std::string_view text, float& out);
  static bool TryParseDouble(std::string_view text, double& out);
  // "True" or "False" in any letter case, white space around allowed.
  static bool TryParseBool(std::string_view text, bool& out);

  static std::string_view TrimWhiteSpace(std::string_view text);
};

}  // namespace fp::game
