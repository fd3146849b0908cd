#pragma once
// Registers the shared framework's types with the loaders.

namespace fp::game {
void RegisterShellTypes();
}
