#include "app/EngineSetup.h"

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/uiinput/MyStandaloneInputModule.h"

namespace fp {

void InstallContentServices(Engine& engine) {
  AssetDatabase::Install(engine);
  NavigationService::Install(engine);  // level scenes build their navmesh as they start
  game::RegisterStartupHooks(engine);
}

void InstallHeadlessDevices(Engine& engine, int widthPx, int heightPx) {
  // No SDL video, no GL, no devices: a virtual screen, and input only from a replay.
  engine.AddService(std::make_unique<HeadlessDisplay>(widthPx, heightPx));
  InputService::Install(engine).SetScreenSize(widthPx, heightPx);
  // The same scene walk as a window, with no GPU.
  engine.AddService(std::make_unique<RenderService>(std::make_unique<NullRenderBackend>()));
  RenderWorld::Current().SetScreenSize(widthPx, heightPx);
}

void InstallFrameServices(Engine& engine, bool debugDraw) {
  // The game's module takes the keys, controllers, mouse and touches of every scene.
  game::MyStandaloneInputModule::Install(EventSystem::Install(engine));
  AnimationService::Install(engine);  // animators, particles and tweens, between Update and LateUpdate
  if (debugDraw) DebugDraw::Install(engine);  // draws through the renderer's debug batch
}

}  // namespace fp
