#pragma once
// The resource name of a settings type: one space before every capital A to Z
// (each capital of a run too), then white space trimmed at both ends:
// "GameConstants" -> "Game Constants", "ABC" -> "A B C".

#include <string>
#include <string_view>

namespace fp::game {

std::string SplitCamelCase(std::string_view input);

}  // namespace fp::game
