#pragma once
// Registers the display types and their start-up hooks.

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterDisplayTypes();
void RegisterDisplayStartupHooks(fp::Engine& engine);

}  // namespace fp::game
