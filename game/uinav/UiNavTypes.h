#pragma once
// Registers the keyboard and controller navigation helpers of the menus.

namespace fp::game {

void RegisterUiNavTypes();

}  // namespace fp::game
