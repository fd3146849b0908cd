#pragma once
// UTF-8 checks for text files from outside (localised text, preferences), and
// the byte-order mark some editors put at the start of them.
//
// Well-formed means as in Unicode: shortest forms only, no surrogates
// (U+D800..U+DFFF), nothing above U+10FFFF, no truncated sequence.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fp {

class Utf8 {
public:
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";

  static bool IsValid(std::string_view text) { return !FirstInvalidByte(text); }
  // Offset of the first byte that does not begin a well-formed sequence, for
  // error texts; nullopt when the whole text is well-formed.
  static std::optional<size_t> FirstInvalidByte(std::string_view text);

  static bool HasBom(std::string_view text) { return text.substr(0, kBom.size()) == kBom; }
  // The text without a leading mark (a view into `text`); unchanged when absent.
  static std::string_view StripBom(std::string_view text) { return HasBom(text) ? text.substr(kBom.size()) : text; }
  // The text with exactly one leading mark.
  static std::string AddBom(std::string_view text);
};

}  // namespace fp
