#include "game/flow/FlowTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"

namespace fp::game {

void RegisterFlowTypes() {}

void RegisterFlowStartupHooks(fp::Engine& engine) { (void)engine; }

}  // namespace fp::game
