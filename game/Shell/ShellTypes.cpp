#include "game/Shell/ShellTypes.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void RegisterShellTypes() {}

}  // namespace fp::game
