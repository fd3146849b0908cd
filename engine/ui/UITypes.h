#pragma once
// Registers the UI's component and asset types with the loaders (once per process;
// the EventSystem's constructor calls it, and so does the game's type registration).

namespace fp {

void RegisterUITypes();

}  // namespace fp
