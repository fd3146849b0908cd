/*
 * Converts numbers and booleans to and from text through one shared template per family: one
 * formatter for both floating types, one parser for integers and one for floats. The public
 * methods only choose the type and, for floats, the precision. The parsers trim first, then
 * convert, and succeed only when the conversion consumed all the remaining text. They write the
 * caller's variable as the last step before returning true, so it keeps its old value on failure.
 */
#include "game/progress/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace fp::game {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Folds only the letters A to Z, so bytes outside ASCII must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// to_chars' general format is printf's %g in the C locale ("1.5e-07"); the files
// carry an upper-case exponent letter ("1.5E-07").
template <class F>
std::string FormatGeneral(F value, int precision) {
  // The specials are written by hand because to_chars would give "nan" and "inf", spellings
  // ParseFloating refuses when the text is read back.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

// The type of the output sets the range: "40000" fails for a 16-bit integer and succeeds for a
// 32-bit one. " +12 " is trimmed to "+12", loses its plus and gives 12, while "12a" stops at the
// letter and fails.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
  text = NumberText::TrimWhiteSpace(text);
  if (!text.empty() && text.front() == '+') {
    // from_chars takes a minus but no plus, so the plus is removed here. A minus right behind it
    // would then be accepted as a sign, hence the check below.
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;  // "+-1"
  }
  if (text.empty()) return false;
  I value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
  text = NumberText::TrimWhiteSpace(text);
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    // The sign is taken off and remembered, so the words and the digits below are matched without
    // it; a second sign, as in "--1", then fails the first-character test.
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoringCase(body, "Infinity")) {
    out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return true;
  }
  if (EqualsIgnoringCase(body, "NaN")) {
    out = std::numeric_limits<F>::quiet_NaN();
    return true;
  }
  // from_chars would also take "inf" and "nan(...)"; the files never hold those.
  if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) return false;
  F value{};
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != body.data() + body.size()) return false;
  // Negating the finished value, even a zero, keeps the sign of "-0".
  out = negative ? -value : value;
  return true;
}

}  // namespace

std::string_view NumberText::TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string NumberText::FormatInt32(int32_t value) { return FormatInt64(value); }
std::string NumberText::FormatInt64(int64_t value) {
  // The longest 64-bit value, the minimum, takes 20 characters with its sign, so the conversion
  // fits.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}
std::string NumberText::FormatSingle(float value) { return FormatGeneral(value, 7); }
std::string NumberText::FormatDouble(double value) { return FormatGeneral(value, 15); }

bool NumberText::TryParseInt16(std::string_view text, int16_t& out) { return ParseInteger(text, out); }
bool NumberText::TryParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool NumberText::TryParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool NumberText::TryParseSingle(std::string_view text, float& out) { return ParseFloating(text, out); }
bool NumberText::TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

bool NumberText::TryParseBool(std::string_view text, bool& out) {
  text = TrimWhiteSpace(text);
  if (EqualsIgnoringCase(text, "True")) {
    out = true;
    return true;
  }
  if (EqualsIgnoringCase(text, "False")) {
    out = false;
    return true;
  }
  return false;
}

}  // namespace fp::game
