#include "game/Locate/LanguageFile.h"

#include "game/Locate/Localized.h"

#include "engine/core/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace fp::game::Locate {

namespace {

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `count` hex digits at `at`, or nothing.
std::optional<uint32_t> ReadHex(std::string_view text, size_t at, size_t count) {
  if (text.size() - at < count) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const int d = HexDigit(text[at + i]);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

bool IsAsciiWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The escape as written, for error texts: "\q", "\x4" (at most a few characters).
std::string Shown(std::string_view text, size_t backslash, size_t length) {
  return std::string(text.substr(backslash, length));
}

}  // namespace

Expected<std::string> LanguageFile::Unescape(std::string_view value) {
  if (value.find('\\') == std::string_view::npos) return std::string(value);
  std::string out;
  out.reserve(value.size());
  size_t i = 0;
  while (i < value.size()) {
    const char c = value[i];
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    const size_t at = i;
    if (i + 1 == value.size()) break;  // a backslash at the very end is dropped
    const char e = value[i + 1];
    i += 2;
    switch (e) {
      case 'n': out += '\n'; continue;
      case 'r': out += '\r'; continue;
      case 't': out += '\t'; continue;
      case 'f': out += '\f'; continue;
      case 'v': out += '\v'; continue;
      case 'a': out += '\a'; continue;
      case 'b': out += '\b'; continue;
      case 'e': out += '\x1B'; continue;
      case 'x': {
        const std::optional<uint32_t> code = ReadHex(value, i, 2);
        if (!code)
          return Expected<std::string>::Failure(
              fmt::format("\"{}\" needs exactly 2 hex digits", Shown(value, at, std::min<size_t>(4, value.size() - at))));
        AppendUtf8(out, *code);
        i += 2;
        continue;
      }
      case 'u': {
        const std::optional<uint32_t> code = ReadHex(value, i, 4);
        if (!code)
          return Expected<std::string>::Failure(
              fmt::format("\"{}\" needs exactly 4 hex digits", Shown(value, at, std::min<size_t>(6, value.size() - at))));
        i += 4;
        uint32_t cp = *code;
        if (cp >= 0xDC00 && cp <= 0xDFFF)
          return Expected<std::string>::Failure(
              fmt::format("\"{}\" is the second half of a surrogate pair without its first half", Shown(value, at, 6)));
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          // Characters beyond U+FFFF are written as a pair, \uD83D\uDE00.
          std::optional<uint32_t> low;
          if (value.substr(i, 2) == "\\u") low = ReadHex(value, i + 2, 4);
          if (!low || *low < 0xDC00 || *low > 0xDFFF)
            return Expected<std::string>::Failure(
                fmt::format("\"{}\" is the first half of a surrogate pair without its second half", Shown(value, at, 6)));
          cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
          i += 6;
        }
        AppendUtf8(out, cp);
        continue;
      }
      case 'c': {
        if (i == value.size())
          return Expected<std::string>::Failure("\"\\c\" at the end of the text needs a control letter");
        char letter = value[i];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        // '@', 'A'..'Z', '[', '\', ']', '^', '_' give the codes 0..31.
        if (letter < '@' || letter > '_')
          return Expected<std::string>::Failure(
              fmt::format("\"{}\" is not a control escape (\\c takes a letter, @, [, \\, ], ^ or _)",
                          Shown(value, at, 3)));
        out += static_cast<char>(letter - '@');
        ++i;
        continue;
      }
      default: break;
    }
    if (e >= '0' && e <= '7') {
      uint32_t code = static_cast<uint32_t>(e - '0');
      for (int more = 0; more < 2 && i < value.size() && value[i] >= '0' && value[i] <= '7'; ++more, ++i)
        code = code * 8 + static_cast<uint32_t>(value[i] - '0');
      AppendUtf8(out, code & 0xFF);
      continue;
    }
    if (IsAsciiWordChar(e))
      return Expected<std::string>::Failure(fmt::format("\"{}\" is not a known escape", Shown(value, at, 2)));
    // Any other character stands for itself (\# gives #, \\ gives \). A byte of
    // a multi-byte character is copied and the rest of it follows unchanged.
    out += e;
  }
  return out;
}

LanguageFile::Parsed LanguageFile::Parse(std::string_view text) {
  text = Utf8::StripBom(text);
  Parsed parsed;

  std::string_view pendingKey;
  int pendingLine = 0;
  bool haveKey = false;
  bool blankLine = false;
  bool reportedStrayText = false;
  std::string value;

  const auto store = [&] {
    Issue issue{Issue::Kind::InvalidUtf8, pendingLine, std::string(pendingKey), {}};
    if (std::optional<size_t> bad = Utf8::FirstInvalidByte(pendingKey)) {
      // The key goes into the log: show it only up to the bad byte.
      issue.key = fmt::format("{}\\x{:02X}...", pendingKey.substr(0, *bad), static_cast<uint8_t>(pendingKey[*bad]));
      issue.detail = fmt::format("the key has a byte that is not UTF-8 at offset {}", *bad);
      parsed.issues.push_back(std::move(issue));
      return;
    }
    if (std::optional<size_t> bad = Utf8::FirstInvalidByte(value)) {
      issue.detail = fmt::format("the text has a byte that is not UTF-8 at offset {}", *bad);
      parsed.issues.push_back(std::move(issue));
      return;
    }
    Expected<std::string> unescaped = Unescape(value);
    if (!unescaped) {
      issue.kind = Issue::Kind::MalformedEscape;
      issue.detail = unescaped.error();
      parsed.issues.push_back(std::move(issue));
      return;
    }
    auto [it, inserted] = parsed.values.try_emplace(std::string(pendingKey));
    if (!inserted) parsed.issues.push_back({Issue::Kind::RepeatedKey, pendingLine, it->first, {}});
    it->second = std::move(unescaped).value();
  };

  int lineNumber = 0;
  size_t start = 0;
  for (;;) {
    // Lines end at "\n", and a "\r" right before it belongs to the line end; a
    // lone "\r" stays inside its line.
    const size_t feed = text.find('\n', start);
    std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
    if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;

    if (line.empty()) {
      blankLine = true;
    } else if (line[0] == '#') {
      // A comment; it does not touch the blank-line flag.
    } else if (line[0] == ':') {
      if (haveKey) store();
      pendingKey = line.substr(1);
      pendingLine = lineNumber;
      haveKey = true;
      value.clear();
      blankLine = false;
    } else if (!haveKey) {
      if (!reportedStrayText) {
        parsed.issues.push_back({Issue::Kind::TextBeforeFirstKey, lineNumber, {}, {}});
        reportedStrayText = true;
      }
    } else {
      // The flag is cleared only when it joined two lines, so blank lines right
      // after a key line make the join of its first two value lines a line feed.
      if (!value.empty()) {
        value += blankLine ? '\n' : ' ';
        blankLine = false;
      }
      value += line;
    }

    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  // The last key is kept only with some text; an earlier key with none is kept
  // with the empty text.
  if (haveKey && !value.empty()) store();
  return parsed;
}

std::string LanguageFile::ResourcePath(std::string_view language) {
  if (!Localized::IsShippedLanguage(language)) return {};
  return fmt::format("{}/Resources/{}{}{}", Application::contentPath(), Localized::ResourcesSubfolder, language,
                     kExtension);
}

ReadResult LanguageFile::Read(std::string_view language) {
  ReadResult result;
  result.status = ReadStatus::Missing;
  if (!Localized::IsShippedLanguage(language)) {
    result.error = fmt::format("\"{}\" is not a shipped language", language);
    return result;
  }
  if (Application::contentPath().empty()) {
    // Never a path from the file system root.
    result.error = fmt::format("Cannot read the {} texts: the run has no content folder", language);
    return result;
  }
  return FileSystem::ReadFile(ResourcePath(language), kMaxFileBytes);
}

}  // namespace fp::game::Locate
