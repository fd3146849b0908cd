#pragma once
// Registers the UI input types (panel highlight, back key, key shortcuts) and the
// back key's start-up hook.

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterUiInputTypes();
void RegisterUiInputStartupHooks(fp::Engine& engine);

}  // namespace fp::game
