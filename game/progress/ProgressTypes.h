#pragma once
// The progress module's start-up hooks.

namespace fp {
class Engine;
}

namespace fp::game {

// The level records and packages start before the first scene loads; both make
// the preferences store's host, so it flushes at pause, focus loss and quit.
void RegisterProgressStartupHooks(Engine& engine);
// Package assets (and anything else of progress loadable from content).
void RegisterProgressTypes();

}  // namespace fp::game
