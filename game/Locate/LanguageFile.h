#pragma once
// A language's text file: where the shipped files live, and how their text
// becomes a key-to-text table. The format is described in docs/localisation.md;
// in short:
//
//   # a comment
//   :KEY
//   value line, joined to the next one with a space
//
//   after an empty line, joined with a line feed; \n, \t, \u00e9 ... are escapes
//
// Parsing never fails as a whole: an entry that cannot be read (a malformed
// escape, bytes that are not UTF-8) is left out and reported, and every other
// entry still loads. Nothing here logs; the caller reports the issues.

#include "engine/io/Expected.h"
#include "engine/io/ReadResult.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fp::game::Locate {

class LanguageFile {
public:
  using Table = std::unordered_map<std::string, std::string>;

  // Extension of the files in content/Resources/Localized/.
  static constexpr std::string_view kExtension = ".txt";
  // Shipped files are a few kilobytes; anything this large is not one.
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

  struct Issue {
    enum class Kind {
      RepeatedKey,         // a later entry replaced an earlier one (the later one is kept)
      MalformedEscape,     // the entry was left out
      InvalidUtf8,         // the entry was left out
      TextBeforeFirstKey,  // value lines before any key line were ignored (reported once)
    };
    Kind kind;
    int line;         // 1-based: the entry's key line, or the first ignored line
    std::string key;  // empty for TextBeforeFirstKey
    std::string detail;
  };

  struct Parsed {
    Table values;
    std::vector<Issue> issues;  // in file order
  };

  // The whole text of a file; a leading UTF-8 byte-order mark is skipped.
  static Parsed Parse(std::string_view text);

  // Applies the escapes of a joined value (table in docs/localisation.md). A
  // malformed escape is a failure naming it; text without a backslash comes back
  // unchanged.
  static Expected<std::string> Unescape(std::string_view value);

  // "<content>/Resources/Localized/<language>.txt". Only for shipped languages:
  // the name is checked against the shipped list before it becomes part of a
  // path, so no outside text ever names a file.
  static std::string ResourcePath(std::string_view language);
  // Reads the shipped file of `language`. Missing when the language is not a
  // shipped one or its file is absent; Failed when it exists but cannot be read.
  static ReadResult Read(std::string_view language);
};

}  // namespace fp::game::Locate
