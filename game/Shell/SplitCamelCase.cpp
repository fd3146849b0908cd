/*
 * Builds a spaced copy of the input in one pass, then cuts white space off both ends.
 */
#include "game/Shell/SplitCamelCase.h"

namespace fp::game {

std::string SplitCamelCase(std::string_view input) {
  std::string spaced;
  // Worst case, all capitals, doubles the length.
  spaced.reserve(input.size() * 2);
  for (char c : input) {
    if (c >= 'A' && c <= 'Z') spaced += ' ';
    spaced += c;
  }
  const char* ws = " \t\n\v\f\r";
  size_t first = spaced.find_first_not_of(ws);
  // Empty or all-blank input ends here, before the length arithmetic below.
  if (first == std::string::npos) return {};
  size_t last = spaced.find_last_not_of(ws);
  return spaced.substr(first, last - first + 1);
}

}  // namespace fp::game
