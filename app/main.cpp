// flagpeak: the game's executable. Exit codes: 0 success, 1 runtime error,
// 2 bad arguments (an unknown option, a scene not in the build list, a replay
// file that cannot be read) or a data folder another running game holds,
// 3 timed out (--until-complete: no level completed before the run ended; --until-scene: the
// scene was not reached).

#include "app/CommandLine.h"
#include "app/CompletionWatch.h"
#include "app/SceneWatch.h"
#include "app/EngineSetup.h"
#include "app/OutputPaths.h"
#include "app/RenderBridge.h"
#include "app/Replay.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/io/DataFolder.h"
#include "engine/io/DataFolderLock.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/platform/WindowService.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderService.h"
#include "game/GameTypes.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// --until-complete runs this long past a completion: the flag's sound (0.75 s)
// plays out, and the next level's transition (1 s later) has not begun.
constexpr double kCompletionTailSeconds = 0.8;

// The first SIGINT or SIGTERM asks for a quit at the end of the frame (quit
// handlers save); a second one ends the process at once, so a run stuck inside
// a frame can still be stopped by `timeout` or a second Ctrl+C.
std::atomic<bool> g_stopRequested{false};
void OnSignal(int sig) {
  if (g_stopRequested.exchange(true)) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
  }
}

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
    // One line: the fault is not buried under the option list.
    std::fprintf(stderr, "flagpeak: %s (flagpeak --help lists the options)\n", parsed.error.c_str());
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
  // A window paces frames by the real clock unless --fixed-dt asks for the
  // virtual one: then a timed sequence (the intro, a fade) lands on the same frame
  // in every run, as it does headless, and screenshots of it can be planned.
  config.virtualClock = opt.headless || opt.fixedDtGiven;
  config.fixedDt = opt.fixedDt;
  config.platform = fp::CurrentRuntimePlatform();

  if (!std::filesystem::is_regular_file(config.contentDir + "/BuildSettings.json")) {
    std::fprintf(stderr, "flagpeak: no BuildSettings.json in content folder \"%s\"\n", config.contentDir.c_str());
    return 2;
  }

  // A replay is read in full before anything starts: a bad file is a bad argument.
  std::optional<fp::Replay> replay;
  if (!opt.replay.empty()) {
    fp::Expected<fp::Replay> loaded = fp::Replay::Load(opt.replay);
    if (!loaded) {
      std::fprintf(stderr, "flagpeak: bad replay: %s\n", loaded.error().c_str());
      return 2;
    }
    replay = std::move(loaded).value();
  }
  // The recording, the capture and the screenshot are written late (at quit, or as
  // the run goes); a place that cannot take them is found out now, not then.
  for (const auto& [option, path] : {std::pair{"--record", &opt.record}, std::pair{"--audio-out", &opt.audioOut},
                                     std::pair{"--screenshot", &opt.screenshot}}) {
    if (path->empty()) continue;
    if (std::string fault = fp::FileWriteFault(*path); !fault.empty()) {
      std::fprintf(stderr, "flagpeak: %s \"%s\": %s\n", option, path->c_str(), fault.c_str());
      return 2;
    }
  }
  // Saves and the log go to the data folder: one that cannot take files would run
  // the whole game saving nothing.
  fp::DataFolderLock dataLock;  // held until the process ends
  if (!config.dataDir.empty()) {
    if (std::string fault = fp::FolderWriteFault(config.dataDir); !fault.empty()) {
      if (!opt.dataDir.empty()) {
        std::fprintf(stderr, "flagpeak: --data-dir \"%s\": %s\n", config.dataDir.c_str(), fault.c_str());
        return 2;
      }
      std::fprintf(stderr, "flagpeak: the data folder \"%s\" cannot be used (%s); name another with --data-dir\n",
                   config.dataDir.c_str(), fault.c_str());
      return 1;
    }
    // Before the log file: a second game would start the log over, then save
    // its whole preferences table over the first one's.
    dataLock = fp::DataFolderLock::Acquire(config.dataDir);
    if (dataLock.inUse()) {
      std::fprintf(stderr, "flagpeak: %s\n", dataLock.error().c_str());
      return 2;
    }
    if (!dataLock.held()) std::fprintf(stderr, "flagpeak: %s; running without the lock\n", dataLock.error().c_str());
    config.logToFile = true;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  fp::game::RegisterGameTypes();
  int code = 0;
  bool screenshotFailed = false;  // outlives the engine, whose shutdown reports it
  bool recordFailed = false;      // likewise: the recording is written at shutdown
  fp::RenderBridge bridge;        // outlives the engine: the window releases GL objects at shutdown
  {
    fp::Engine engine(config);
    fp::InstallContentServices(engine);
    if (engine.scenes().buildList().empty()) {
      std::fprintf(stderr, "flagpeak: the build list in \"%s\" names no scene\n", config.contentDir.c_str());
      return 2;
    }
    // A replay starts where it was recorded unless --scene says otherwise.
    std::string startScene = opt.scene;
    if (replay && !replay->scene.empty()) {
      if (startScene.empty())
        startScene = replay->scene;
      else if (startScene != replay->scene)
        fp::Log::Warning("[WARN] [REPLAY] \"{}\" was recorded from scene \"{}\"; starting at \"{}\" as asked",
                         opt.replay, replay->scene, startScene);
    }
    if (!opt.untilScene.empty() && !fp::SceneManager::IsInBuildList(opt.untilScene)) {
      fp::Log::Error("[ERROR] [SCENE] Scene \"{}\" of --until-scene is not in the build list of \"{}\"", opt.untilScene,
                     config.contentDir);
      return 2;
    }
    if (!startScene.empty() && !fp::SceneManager::IsInBuildList(startScene)) {
      if (opt.scene.empty())
        fp::Log::Error("[ERROR] [SCENE] Scene \"{}\" of replay \"{}\" is not in the build list of \"{}\"", startScene,
                       opt.replay, config.contentDir);
      else
        fp::Log::Error("[ERROR] [SCENE] Scene \"{}\" is not in the build list of \"{}\"", startScene, config.contentDir);
      return 2;
    }
    // The window opens before anything else starts (the audio device): with no
    // display to show it on, the run ends here with one line saying how to run.
    std::unique_ptr<fp::WindowService> window;
    if (!opt.headless) {
      fp::WindowOptions wo;
      wo.title = fp::BuildProductName();
      if (opt.windowWidth > 0) wo.width = opt.windowWidth, wo.height = opt.windowHeight;
      wo.fullScreen = opt.fullScreen;
      wo.api = opt.gles ? fp::GraphicsApi::OpenGLES30 : fp::GraphicsApi::OpenGL33Core;
      wo.msaaSamples = opt.msaa;
      std::string error;
      fp::WindowFault fault = fp::WindowFault::None;
      window = fp::WindowService::Open(wo, &error, &fault);
      if (!window) {
        if (fault == fp::WindowFault::NoDisplay)
          fp::Log::Error("[ERROR] [PLATFORM] {}: run the game under a virtual X server (xvfb-run -a ...), with "
                         "--headless (no window), or with SDL_VIDEODRIVER=offscreen (GL with no display; "
                         "--screenshot FILE keeps the last frame)",
                         error);
        else
          fp::Log::Error("[ERROR] [PLATFORM] {}", error);
        return 1;
      }
    }
    engine.AddService(std::make_unique<SignalWatch>());
    // Headless mixes offline on the virtual clock; windowed opens the device (offline when there is none).
    fp::audio::AudioSystem::Install(engine, {.device = !opt.headless, .outFile = opt.audioOut});
    // The replay hands its events to the input service's queue at the platform-events
    // step, so it runs before the input service applies them (and after the window).
    fp::ReplayPlayer* player = nullptr;
    auto addPlayer = [&](uint32_t windowId) {
      if (replay) player = engine.AddService(std::make_unique<fp::ReplayPlayer>(std::move(*replay), opt.replay, windowId));
    };
    if (opt.headless) {
      int w = opt.windowWidth > 0 ? opt.windowWidth : fp::HeadlessDisplay::kDefaultWidth;
      int h = opt.windowHeight > 0 ? opt.windowHeight : fp::HeadlessDisplay::kDefaultHeight;
      addPlayer(0);
      fp::InstallHeadlessDevices(engine, w, h);
    } else {
      // The window pumps the events; the input service, registered after it, applies them in the same frame.
      fp::WindowService* win = engine.AddService(std::move(window));
      fp::ApplyDeviceInfo(engine.app());
      addPlayer(win->sdlWindowId());
      fp::InputOptions io;
      io.openControllers = true;
      fp::InputService& input = fp::InputService::Install(engine, io);
      // While a replay plays, the real keyboard, mouse and touches are held back so
      // they cannot mix into it; once it has played out they reach the game again.
      win->AddEventHandler([&input, &player](const SDL_Event& e) {
        if (player && !player->finished() && fp::ReplayPlayer::IsPlayerInput(e)) return;
        input.Enqueue(e);
      });
      bridge.render = engine.AddService(std::make_unique<fp::RenderService>(fp::CreateGLRenderBackend()));
      bridge.render->SetDrawsAtRenderStep(false);
      win->SetFrameRenderer(&bridge);
      if (!opt.screenshot.empty())
        win->SetExitScreenshot(opt.screenshot, [&screenshotFailed](bool ok, const std::string&) { screenshotFailed = !ok; });
    }
    // The recorder reads the input state the input service has just made.
    if (!opt.record.empty()) {
      std::string recordedScene = startScene.empty() ? engine.scenes().buildList().front().name : startScene;
      engine.AddService(std::make_unique<fp::ReplayRecorder>(opt.record, recordedScene,
                                                             [&recordFailed](const fp::Status& s) { recordFailed = !s; }));
    }
    // Canvases and UI events: after the input service and the renderer it draws through.
    fp::InstallFrameServices(engine, opt.debugDraw);
    fp::CompletionWatch* watch = opt.untilComplete ? engine.AddService(std::make_unique<fp::CompletionWatch>(kCompletionTailSeconds)) : nullptr;
    fp::SceneWatch* sceneWatch =
        opt.untilScene.empty() ? nullptr : engine.AddService(std::make_unique<fp::SceneWatch>(opt.untilScene));
    if (!engine.Start(startScene)) {
      fp::Log::Error("[ERROR] [ENGINE] The first scene could not be loaded");
      return 1;
    }
    const int framesRun = engine.Run(opt.frames);
    code = engine.app().exitCode;
    if (watch) {
      code = watch->ExitCode(code);
      if (!watch->completed())
        std::fprintf(stderr, "flagpeak: --until-complete: no level completed in the %d frames run\n", framesRun);
    }
    if (sceneWatch) {
      code = sceneWatch->ExitCode(code);
      if (!sceneWatch->reached())
        std::fprintf(stderr, "flagpeak: --until-scene: scene \"%s\" was not reached in the %d frames run\n",
                     opt.untilScene.c_str(), framesRun);
    }
    engine.Shutdown();  // writes the exit screenshot and the recording
    if ((screenshotFailed || recordFailed) && code == 0) code = 1;
  }
  return code;
}
