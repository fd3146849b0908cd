#pragma once
// Registers the level-play types (controller, hero, puzzle pieces, render helpers).

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterLevelTypes();

}  // namespace fp::game
