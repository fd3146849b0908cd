#include "game/display/DisplayTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"

namespace fp::game {

void RegisterDisplayTypes() {}

void RegisterDisplayStartupHooks(fp::Engine& engine) { (void)engine; }

}  // namespace fp::game
