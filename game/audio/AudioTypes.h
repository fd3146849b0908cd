#pragma once
// Registers the sound service's and music's types, and their start-up hooks.

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterAudioTypes();
void RegisterAudioStartupHooks(fp::Engine& engine);

}  // namespace fp::game
