// flagpeak: the game's executable. Exit codes: 0 success, 1 runtime error,
// 2 bad arguments (an unknown option or a scene not in the build list), 3 timed out.

#include "app/CommandLine.h"
#include "app/RenderBridge.h"
#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationService.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/input/InputService.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/platform/WindowService.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace {

std::atomic<bool> g_stopRequested{false};
void OnSignal(int) { g_stopRequested = true; }

// Turns an interrupt into an orderly quit, so quit handlers (saving) still run.
class SignalWatch final : public fp::EngineService {
public:
  const char* serviceName() const override { return "SignalWatch"; }
  void OnPlatformEvents() override {
    if (g_stopRequested) fp::Application::Quit(0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fp::ParseResult parsed = fp::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "flagpeak: %s\n%s", parsed.error.c_str(), fp::UsageText().c_str());
    return 2;
  }
  const fp::CommandLine& opt = parsed.options;
  if (opt.help) {
    std::fputs(fp::UsageText().c_str(), stdout);
    return 0;
  }
  fp::Log::SetMinimumSeverity(opt.logLevel);

  fp::EngineConfig config;
  config.contentDir = opt.contentDir.empty() ? fp::DefaultContentFolder() : opt.contentDir;
  config.dataDir = opt.dataDir.empty() ? fp::DefaultDataFolder(fp::BuildProductName()) : opt.dataDir;
  config.virtualClock = opt.headless;
  config.fixedDt = opt.fixedDt;
  config.platform = fp::CurrentRuntimePlatform();
  config.logToFile = !config.dataDir.empty() && fp::EnsureFolder(config.dataDir);

  if (!std::filesystem::is_regular_file(config.contentDir + "/BuildSettings.json")) {
    std::fprintf(stderr, "flagpeak: no BuildSettings.json in content folder \"%s\"\n", config.contentDir.c_str());
    return 2;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  fp::game::RegisterGameTypes();
  int code = 0;
  bool screenshotFailed = false;  // outlives the engine, whose shutdown reports it
  fp::RenderBridge bridge;        // outlives the engine: the window releases GL objects at shutdown
  {
    fp::Engine engine(config);
    fp::AssetDatabase::Install(engine);
    fp::NavigationService::Install(engine);  // level scenes build their navmesh as they start
    fp::game::RegisterStartupHooks(engine);
    if (engine.scenes().buildList().empty()) {
      std::fprintf(stderr, "flagpeak: the build list in \"%s\" names no scene\n", config.contentDir.c_str());
      return 2;
    }
    if (!opt.scene.empty() && !fp::SceneManager::IsInBuildList(opt.scene)) {
      fp::Log::Error("[ERROR] [SCENE] Scene \"{}\" is not in the build list of \"{}\"", opt.scene, config.contentDir);
      return 2;
    }
    engine.AddService(std::make_unique<SignalWatch>());
    // Headless mixes offline on the virtual clock; windowed opens the device (offline when there is none).
    fp::audio::AudioSystem::Install(engine, {.device = !opt.headless, .outFile = opt.audioOut});
    if (opt.headless) {
      // No SDL video, no GL, no devices: a virtual screen, and input only from a replay.
      int w = opt.windowWidth > 0 ? opt.windowWidth : fp::HeadlessDisplay::kDefaultWidth;
      int h = opt.windowHeight > 0 ? opt.windowHeight : fp::HeadlessDisplay::kDefaultHeight;
      engine.AddService(std::make_unique<fp::HeadlessDisplay>(w, h));
      fp::InputService::Install(engine).SetScreenSize(w, h);
      // The same scene walk as a window, with no GPU.
      engine.AddService(std::make_unique<fp::RenderService>(std::make_unique<fp::NullRenderBackend>()));
      fp::RenderWorld::Current().SetScreenSize(w, h);
    } else {
      fp::WindowOptions wo;
      wo.title = fp::BuildProductName();
      if (opt.windowWidth > 0) wo.width = opt.windowWidth, wo.height = opt.windowHeight;
      wo.fullScreen = opt.fullScreen;
      wo.api = opt.gles ? fp::GraphicsApi::OpenGLES30 : fp::GraphicsApi::OpenGL33Core;
      std::string error;
      std::unique_ptr<fp::WindowService> window = fp::WindowService::Open(wo, &error);
      if (!window) {
        fp::Log::Error("[ERROR] [PLATFORM] {}", error);
        return 1;
      }
      // The window pumps the events; the input service, registered after it, applies them in the same frame.
      fp::WindowService* win = engine.AddService(std::move(window));
      fp::ApplyDeviceInfo(engine.app());
      fp::InputOptions io;
      io.openControllers = true;
      fp::InputService& input = fp::InputService::Install(engine, io);
      win->AddEventHandler([&input](const SDL_Event& e) { input.Enqueue(e); });
      bridge.render = engine.AddService(std::make_unique<fp::RenderService>(fp::CreateGLRenderBackend()));
      bridge.render->SetDrawsAtRenderStep(false);
      win->SetFrameRenderer(&bridge);
      if (!opt.screenshot.empty())
        win->SetExitScreenshot(opt.screenshot, [&screenshotFailed](bool ok, const std::string&) { screenshotFailed = !ok; });
    }
    // Canvases and UI events: after the input service and the renderer it draws through.
    fp::EventSystem::Install(engine);
    fp::AnimationService::Install(engine);  // animators, particles and tweens, between Update and LateUpdate
    if (opt.debugDraw) fp::DebugDraw::Install(engine);  // draws through the renderer's debug batch
    if (!engine.Start(opt.scene)) {
      fp::Log::Error("[ERROR] [ENGINE] The first scene could not be loaded");
      return 1;
    }
    engine.Run(opt.frames);
    code = engine.app().exitCode;
    engine.Shutdown();  // writes the exit screenshot
    if (screenshotFailed && code == 0) code = 1;
  }
  return code;
}
