#pragma once
// Registers every game type (fields and operations) with the loaders, and the
// game's start-up hooks with the context. Call once per process before loading
// content, and once per context for the hooks.

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterGameTypes();
void RegisterStartupHooks(Engine& engine);

}  // namespace fp::game
