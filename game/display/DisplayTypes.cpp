/*
 * Hands the engine three display set-up steps as callbacks for the phase before the first scene
 * loads: the target frame rate, the pixel count and the fog values. Each is registered under its
 * own key and name.
 */
#include "game/display/DisplayTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "game/display/AndroidResolution.h"
#include "game/display/FpsLimiter.h"
#include "game/display/MobileFog.h"

namespace fp::game {

void RegisterDisplayTypes() {}

void RegisterDisplayStartupHooks(fp::Engine& engine) {
  auto& hooks = engine.startup();
  const auto before = fp::StartupPhase::BeforeFirstSceneLoad;
  hooks.Register(before, fp::startup::kFrameRate, "FpsLimiter.Setup", [] { FpsLimiter::Setup(); });
  hooks.Register(before, fp::startup::kPixelCount, "AndroidResolution.HalfPixelCount",
                 [] { AndroidResolution::HalfPixelCount(); });
  hooks.Register(before, fp::startup::kFog, "MobileFog.UpdateShaderGlobals", [] { MobileFog::UpdateShaderGlobals(); });
}

}  // namespace fp::game
