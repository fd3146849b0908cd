// libFuzzer target: the language text-file parser and its escapes.
//
// Language files are shipped data, but a bad one must never crash the game: any
// bytes parse without a fault, and whatever the parser keeps is well-formed
// UTF-8 (the text widgets and the font layer take it as such).

#include "game/Locate/LanguageFile.h"

#include "engine/io/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using fp::game::Locate::LanguageFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const LanguageFile::Parsed parsed = LanguageFile::Parse(text);
  for (const auto& [key, value] : parsed.values)
    if (!fp::Utf8::IsValid(key) || !fp::Utf8::IsValid(value)) std::abort();
  for (const LanguageFile::Issue& issue : parsed.issues)
    if (issue.line < 1) std::abort();

  // The escapes on their own, as one joined value: valid UTF-8 in gives valid UTF-8 out.
  fp::Expected<std::string> unescaped = LanguageFile::Unescape(text);
  if (unescaped.ok() && fp::Utf8::IsValid(text) && !fp::Utf8::IsValid(unescaped.value())) std::abort();
  return 0;
}
