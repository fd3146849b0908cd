/*
 * Turns the preferences table into text and back, and wraps that text for the encrypted file.
 * Serialize escapes each key and value, joins the fields and records with spaced separators, and
 * Deserialize cuts at those separators before it removes the escapes. EncryptFileText and
 * DecryptFileText add the cipher and Base64 layers, and CheckPlainFileText is the last step for
 * both kinds of file. Nothing is kept between calls; the two directions agree through the shared
 * separator list and the type names, which Convert and TypeName must spell alike.
 */
#include "game/progress/PrefsText.h"

#include "game/progress/CrytoHelper.h"
#include "game/progress/NumberText.h"

#include "engine/core/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/Utf8.h"

#include <vector>

namespace fp::game {

namespace {

const std::array<std::string, 2> kSeperators = {";", ":"};
constexpr char kEscape = '\\';

// Left to right, matches never overlapping.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty `from` would match at the same place for ever, and the loop below would not end.
  if (from.empty()) return;
  size_t at = text.find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  size_t done = 0;
  for (; at != std::string::npos; at = text.find(from, done)) {
    out.append(text, done, at - done);
    out.append(to);
    // The search goes on in the source text behind the match, so inserted text is not scanned
    // again; this is what lets one backslash be replaced by two.
    done = at + from.size();
  }
  out.append(text, done, std::string::npos);
  text = std::move(out);
}

// Lets the common text without special characters skip the replacements. The backslash counts as
// well, since it is doubled even where no separator occurs.
bool NeedsWork(std::string_view text, std::span<const std::string> seperators) {
  if (text.find(kEscape) != std::string_view::npos) return true;
  for (const std::string& s : seperators)
    if (!s.empty() && text.find(s) != std::string_view::npos) return true;
  return false;
}

// Returns the field at `pos` and moves `pos` past the separator behind it. In "vol : 0.5 :
// System.Single" the calls return "vol" (pos 6), "0.5" (pos 12) and then the type name with `last`
// set.
std::string_view Field(std::string_view piece, size_t& pos, bool& last) {
  const size_t at = piece.find(PrefsText::kFieldSeparator, pos);
  if (at == std::string_view::npos) {
    last = true;
    std::string_view field = piece.substr(pos);
    pos = piece.size();
    return field;
  }
  std::string_view field = piece.substr(pos, at - pos);
  pos = at + PrefsText::kFieldSeparator.size();
  return field;
}

// False when the text does not parse as the type; an unknown type gives a key
// without a value and logs the error.
bool Convert(std::string_view typeName, std::string valueText, PrefsValue& out) {
  if (typeName == "System.String") {
    out = std::move(valueText);
    return true;
  }
  if (typeName == "System.Int32") {
    int32_t v = 0;
    if (!NumberText::TryParseInt32(valueText, v)) return false;
    out = v;
    return true;
  }
  if (typeName == "System.Int64") {
    int64_t v = 0;
    if (!NumberText::TryParseInt64(valueText, v)) return false;
    out = v;
    return true;
  }
  if (typeName == "System.Single") {
    float v = 0;
    if (!NumberText::TryParseSingle(valueText, v)) return false;
    out = v;
    return true;
  }
  if (typeName == "System.Boolean") {
    bool v = false;
    if (!NumberText::TryParseBool(valueText, v)) return false;
    out = v;
    return true;
  }
  Log::Error("Unsupported type: {}", typeName);
  // Returning true makes the reader keep the key and count the record as read, though its value
  // text is dropped.
  out = std::monostate{};
  return true;
}

}  // namespace

std::span<const std::string> PrefsText::DefaultSeperators() { return kSeperators; }

std::string PrefsText::EncryptFileText(std::string_view text) {
  // An empty text too is one block of padding, so an empty file always means
  // damage (a truncation, a crash of an older build), never an empty table.
  return Base64::Encode(CrytoHelper::Encrypt(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
}

Expected<std::string> PrefsText::CheckPlainFileText(std::string_view fileText) {
  const std::string_view text = Utf8::StripBom(fileText);
  // An empty text passes, as it must for a decrypted table without entries. The reported offset
  // counts from behind the byte-order mark.
  if (std::optional<size_t> bad = Utf8::FirstInvalidByte(text))
    return Expected<std::string>::Failure(fmt::format("the text is not valid UTF-8 (at byte {})", *bad));
  return std::string(text);
}

Expected<std::string> PrefsText::DecryptFileText(std::string_view fileText) {
  const std::string_view base64 = Utf8::StripBom(fileText);
  // Tested before decoding, so that an empty file is reported as such.
  if (base64.empty()) return Expected<std::string>::Failure("the file is empty");
  Expected<std::vector<uint8_t>> cipher = Base64::Decode(base64);
  if (!cipher) return Expected<std::string>::Failure(cipher.error());
  Expected<std::vector<uint8_t>> plain = CrytoHelper::Decrypt(cipher.value());
  if (!plain) return Expected<std::string>::Failure(plain.error());
  return CheckPlainFileText(std::string_view(reinterpret_cast<const char*>(plain.value().data()), plain.value().size()));
}

const char* PrefsText::TypeName(const PrefsValue& value) {
  // The numbers are positions in PrefsValue: reordering its alternatives without changing these
  // cases would write wrong type names.
  switch (value.index()) {
    case 1: return "System.String";
    case 2: return "System.Int32";
    case 3: return "System.Int64";
    case 4: return "System.Single";
    case 5: return "System.Boolean";
    default: return nullptr;
  }
}

std::string PrefsText::ValueText(const PrefsValue& value) {
  // One overload per alternative, so a bool reaches FormatBool and is not converted to an integer.
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int32_t v) const { return NumberText::FormatInt32(v); }
    std::string operator()(int64_t v) const { return NumberText::FormatInt64(v); }
    std::string operator()(float v) const { return NumberText::FormatSingle(v); }
    std::string operator()(bool v) const { return NumberText::FormatBool(v); }
  };
  return std::visit(Visitor{}, value);
}

std::string PrefsText::EscapeNonSeperators(std::string_view inputToEscape, std::span<const std::string> seperators) {
  std::string out(inputToEscape);
  if (!NeedsWork(inputToEscape, seperators)) return out;
  // Backslashes must be doubled before the separators are escaped, or the backslashes added for
  // the separators would be doubled too. The text a;b\c becomes a\;b\\c.
  ReplaceAll(out, "\\", "\\\\");
  for (const std::string& s : seperators) ReplaceAll(out, s, std::string(1, kEscape) + s);
  return out;
}

std::string PrefsText::DeEscapeNonSeperators(std::string_view inputToDeEscape,
                                             std::span<const std::string> seperators) {
  std::string out(inputToDeEscape);
  if (inputToDeEscape.find(kEscape) == std::string_view::npos) return out;
  // Undoes the escapes in the opposite order: a\;b\\c first becomes a;b\\c, then a;b\c.
  for (const std::string& s : seperators) ReplaceAll(out, std::string(1, kEscape) + s, s);
  ReplaceAll(out, "\\\\", "\\");
  return out;
}

std::string PrefsText::Serialize(const PrefsTable& table) {
  std::string out;
  // 48 bytes per entry is a starting capacity, not a limit.
  out.reserve(table.size() * 48);
  bool first = true;
  for (const auto& [key, value] : table) {
    // The separator goes before the entry is looked at: an empty key after the
    // first record leaves a doubled separator, which the reader drops.
    if (!first) out += kRecordSeparator;
    if (key.empty()) {
      Log::Warning("Skiping undefined key");
      continue;
    }
    out += EscapeNonSeperators(key, kSeperators);
    out += kFieldSeparator;
    if (std::holds_alternative<std::monostate>(value)) {
      Log::Warning("Key \"{}\" have Value equals to null, type inferred will be string", key);
      // Read back, this record is an ordinary text with the content "null", no longer a key
      // without a value.
      out += "null";
      out += kFieldSeparator;
      out += "System.String";
    } else {
      out += EscapeNonSeperators(ValueText(value), kSeperators);
      out += kFieldSeparator;
      // Written without escaping, as the type names contain no separator or backslash; the pointer
      // is not null here because the valueless case was handled above.
      out += TypeName(value);
    }
    first = false;
  }
  return out;
}

// Adds to `table` without clearing it, so entries already there stay unless a record has the same
// key.
PrefsText::ReadReport PrefsText::Deserialize(std::string_view text, PrefsTable& table, std::string_view source) {
  ReadReport report;
  size_t pos = 0;
  int index = 0;
  while (pos < text.size()) {
    size_t at = text.find(kRecordSeparator, pos);
    if (at == std::string_view::npos) at = text.size();
    const std::string_view piece = text.substr(pos, at - pos);
    // The last record has no separator behind it; `pos` then lands on the end of the text and
    // stops the loop.
    pos = at == text.size() ? at : at + kRecordSeparator.size();
    if (piece.empty()) continue;
    // Counts non-empty pieces from 1, so the number in a warning is the record's place in the file
    // with doubled separators left out.
    ++index;

    size_t fieldPos = 0;
    bool last = false;
    std::string_view fields[3];
    int count = 0;
    while (!last) {
      std::string_view f = Field(piece, fieldPos, last);
      // Fields after the third are counted for the warning but not kept; the record still loads
      // from its first three.
      if (count < 3) fields[count] = f;
      ++count;
    }
    if (count > 3) Log::Warning("PlayerPrefs::Deserialize() parameterContent has {} elements", count);
    if (count < 3) {
      Log::Warning("[WARN] [PREFS] Skipping record {} of \"{}\": it has {} fields, not 3", index, source, count);
      ++report.skipped;
      continue;
    }
    // Escapes are removed after the cut; done earlier, a " ; " inside a value would look like the
    // end of its record.
    std::string key = DeEscapeNonSeperators(fields[0], kSeperators);
    std::string valueText = DeEscapeNonSeperators(fields[1], kSeperators);
    PrefsValue value;
    if (!Convert(fields[2], valueText, value)) {
      Log::Warning("[WARN] [PREFS] Skipping record {} of \"{}\": the value of \"{}\" is not a valid {}", index, source,
                   key, fields[2]);
      ++report.skipped;
      continue;
    }
    table.insert_or_assign(std::move(key), std::move(value));
    // Counts records, not keys: a key that occurs twice adds two here but leaves one entry in the
    // table.
    ++report.records;
  }
  return report;
}

}  // namespace fp::game
