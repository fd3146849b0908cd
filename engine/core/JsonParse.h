#pragma once
// Parsing JSON that comes from files: content, replays, saves, text tables.
//
// nlohmann::json accepts any nesting depth and turns a number too large for a
// double into an exception without a location. Every reader of outside JSON
// goes through ParseJson instead, which refuses
//   - nesting deeper than a limit (the DOM, and every recursive walk over it,
//     stays far from the stack's end),
//   - numbers that overflow a double (1e400),
//   - syntax errors,
// and says where: the JSON path of the fault ("/objects/0/children/3") and,
// for syntax errors, the line and column. Messages never quote the input.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace fp {

struct JsonParseError {
  std::string path;     // JSON pointer of the fault, "/" for the document itself
  std::string message;  // what is wrong there, without the path
  size_t line = 0;      // 1-based; 0 when not known
  size_t column = 0;
  // "<path>: <message>" or, for syntax errors, "line L, column C: <message>".
  std::string Describe() const;
};

// Nesting of objects and arrays allowed by default: content files use about a
// dozen levels; a scene's object tree may nest about a hundred objects deep.
inline constexpr size_t kJsonMaxDepth = 256;

// Parses `text` into `out`. On failure returns false, fills `error` and leaves
// `out` null. Never throws.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonParseError& error,
               size_t maxDepth = kJsonMaxDepth);
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonParseError& error,
               size_t maxDepth = kJsonMaxDepth);

}  // namespace fp
