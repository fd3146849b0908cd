#pragma once
// Registers the localisation types with the loaders.

namespace fp::game {
void RegisterLocateTypes();
}
