#pragma once
// Registers the input context types and the hook that makes the context once the
// first scene has loaded.

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterInputContextTypes();
void RegisterInputContextStartupHooks(fp::Engine& engine);

}  // namespace fp::game
