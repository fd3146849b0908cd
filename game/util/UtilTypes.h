#pragma once
// Registers the utilities' types with the loaders.

namespace fp::game {
void RegisterUtilTypes();
}
