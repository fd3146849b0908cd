#pragma once
// Registers the flow types and their start-up hooks.

namespace fp {
class Engine;
}

namespace fp::game {

void RegisterFlowTypes();
void RegisterFlowStartupHooks(fp::Engine& engine);

}  // namespace fp::game
