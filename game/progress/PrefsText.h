#pragma once
// The text form of the preferences table, shared by the plain and the encrypted
// preferences file:
//
//   <key> : <value> : <type name> ; <key> : <value> : <type name> ...
//
// Records are joined by " ; " and fields by " : "; keys and values are escaped
// (backslashes doubled, then ';' and ':' preceded by a backslash), so the bare
// separators never occur inside a field. There is no header or terminator, and
// record order is free. Type names: "System.String", "System.Int32",
// "System.Int64", "System.Single", "System.Boolean".
//
// Pure functions over a table and the file text; reading and writing the files
// is PlayerPrefs'.

#include "engine/io/Expected.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace fp::game {

// A stored value keeps the kind it was stored with. monostate: a key without a
// value (a record of an unknown type, or a text set to null).
using PrefsValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, bool>;
using PrefsTable = std::unordered_map<std::string, PrefsValue>;

class PrefsText {
public:
  static constexpr std::string_view kRecordSeparator = " ; ";
  static constexpr std::string_view kFieldSeparator = " : ";

  // ";" and ":", in the order they are escaped.
  static std::span<const std::string> DefaultSeperators();

  // The type name of the value's kind; null for a key without a value.
  static const char* TypeName(const PrefsValue& value);
  // The text form: the text itself, decimal integers, floats with at most 7
  // significant digits, "True"/"False"; empty for a key without a value.
  static std::string ValueText(const PrefsValue& value);

  // In the table's enumeration order. Empty keys are skipped with the warning
  // "Skiping undefined key"; a key without a value is written as the text "null"
  // with a warning.
  static std::string Serialize(const PrefsTable& table);

  struct ReadReport {
    int records = 0;  // records stored in the table (a key without a value included)
    int skipped = 0;  // records that could not be read, each logged
  };
  // Adds the records of `text` to `table`; a key read twice keeps the later
  // value. A record with fewer than three fields, or whose value does not parse
  // as its type, is skipped with a warning naming `source` (the file); the other
  // records still load. An unknown type name is logged as an error and the key
  // kept without a value.
  static ReadReport Deserialize(std::string_view text, PrefsTable& table, std::string_view source);

  // The secure file's content: one line of standard Base64 (with '=' padding)
  // over the DES-CBC cipher bytes (CrytoHelper) of the UTF-8 text without a
  // byte-order mark. An empty text is one block of padding (12 characters), so
  // the game never writes an empty file.
  static std::string EncryptFileText(std::string_view text);
  // The reverse; a leading byte-order mark (before the Base64, or inside the
  // plain text) is dropped. Fails on an empty file (nothing the game writes:
  // a damaged one, to be replaced by its backup), bad Base64, a wrong length,
  // bad padding or a text that is not UTF-8.
  static Expected<std::string> DecryptFileText(std::string_view fileText);
  // A plain file's content: UTF-8, a leading byte-order mark dropped.
  static Expected<std::string> CheckPlainFileText(std::string_view fileText);

  static std::string EscapeNonSeperators(std::string_view inputToEscape, std::span<const std::string> seperators);
  static std::string DeEscapeNonSeperators(std::string_view inputToDeEscape, std::span<const std::string> seperators);
};

}  // namespace fp::game
