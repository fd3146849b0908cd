/*
 * Copies three fog settings from the shared GameConstants into global shader values. Each call
 * copies once, so later changes to the settings need another call.
 */
#include "game/display/MobileFog.h"

#include "engine/render/Shader.h"
#include "game/level/GameConstants.h"

namespace fp::game {

void MobileFog::UpdateShaderGlobals() {
  const GameConstants* constants = GameConstants::Instance();
  fp::Shader::SetGlobalFloat(kFogPower, constants->FogPower);
  fp::Shader::SetGlobalFloat(kFogHeight, constants->FogHeight);
  fp::Shader::SetGlobalFloat(kFogPosition, constants->FogPosition);
}

}  // namespace fp::game
