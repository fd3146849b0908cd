/*
 * Reports the running platform as a single flag, Mobile or Standalone.
 */
#include "game/flow/Plataform.h"

#include "engine/core/Application.h"

namespace fp::game {

Plataform Plataforms::Running() {
  return fp::Application::isMobilePlatform() ? Plataform::Mobile : Plataform::Standalone;
}

}  // namespace fp::game
