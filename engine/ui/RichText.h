#pragma once
// Rich-text tags of UI texts: <b>..</b>, <i>..</i>, <color=#RRGGBB[AA] or a name>..</color>,
// <size=N>..</size> (N in the text's font units). Tags nest; a closing tag closes the
// innermost open tag of the same name only when it is the innermost one. Anything
// that is not a well-formed, matched pair (an unknown tag, a bad value, an unclosed
// or stray tag) is shown literally, as typed.

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

struct TextRun {
  std::u32string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  float size = 0;  // 0: the text's own size
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Runs of equal style, in order. Without `richText`, one run with the text as is.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText = true);
// A colour value of a <color=...> tag; false when it is not one.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace fp
