#include "game/util/UtilTypes.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void RegisterUtilTypes() {}

}  // namespace fp::game
