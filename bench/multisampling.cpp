// What multisampling costs (printed, never asserted): one frame of the game's
// largest level at 1280 x 720 in a window of SDL's offscreen GL (Mesa on this
// machine), drawn and presented until the GPU is done, with the window's
// framebuffer at 0 and at 4 samples per pixel.
//   BM_LevelFrameGL/0   no multisampling
//   BM_LevelFrameGL/4   4x
// and, after the table, the time of /4 over that of /0.
// The level is the build list's level scene whose first frame draws the most
// triangles (FLAGPEAK_BENCH_SCENE names another). The scene is set up as the
// executable sets up a windowed run, on the virtual clock, and runs 90 frames
// (3 s: its fade-in over) before the timing; the timed frames draw the same
// picture, the game's update is not in them.

#include "app/EngineSetup.h"
#include "app/RenderBridge.h"
#include "bench/support/HeadlessGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/platform/WindowService.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderService.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace fp;

constexpr int kW = 1280, kH = 720, kSettleFrames = 90;


// The executable's windowed services, in its order, with a window of `samples`.
struct Game {
  Game(const std::string& dataDir, int samples) {
    Log::SetStderr(false);
    game::RegisterGameTypes();
    EngineConfig config;
    config.contentDir = FLAGPEAK_BENCH_CONTENT;
    config.dataDir = dataDir;
    config.virtualClock = true;
    config.fixedDt = 1.0 / 30.0;
    engine = std::make_unique<Engine>(config);
    InstallContentServices(*engine);
    audio::AudioSystem::Install(*engine, {.device = false, .outFile = {}});
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions wo;
    wo.width = kW;
    wo.height = kH;
    wo.vsync = false;
    wo.visible = false;
    wo.msaaSamples = samples;
    std::unique_ptr<WindowService> w = WindowService::Open(wo, &error);
    if (!w) return;
    window = engine->AddService(std::move(w));
    InputService::Install(*engine);
    bridge.render = engine->AddService(std::make_unique<RenderService>(CreateGLRenderBackend()));
    bridge.render->SetDrawsAtRenderStep(false);
    window->SetFrameRenderer(&bridge);
    InstallFrameServices(*engine, false);
  }
  ~Game() {
    if (engine) engine->Shutdown();  // the window releases the renderer's GL objects
  }
  bool Load(const std::string& scene) {
    const bool ok = engine->startup().ran(StartupPhase::BeforeFirstSceneLoad) ? SceneManager::LoadScene(scene)
                                                                               : engine->Start(scene);
    if (ok) engine->Frame();
    return ok;
  }
  // The frame as the window's render and present steps make it, waited for.
  void DrawFrame() {
    window->OnRender();
    window->OnFrameEnd();
    glFinish();
  }

  RenderBridge bridge;  // outlives the engine, as in the executable
  std::unique_ptr<Engine> engine;
  WindowService* window = nullptr;
  std::string error;
};

// The level scene of the build list whose first frame draws the most triangles.
std::string LargestLevel(Game& game) {
  if (const char* named = std::getenv("FLAGPEAK_BENCH_SCENE"); named && *named) return named;
  std::string best;
  int64_t most = -1;
  for (const BuildEntry& entry : game.engine->scenes().buildList()) {
    if (entry.path.find("Levels/") == std::string::npos || !game.Load(entry.name)) continue;
    game.DrawFrame();
    const int64_t triangles = game.bridge.render->lastStats().triangles;
    if (triangles > most) most = triangles, best = entry.name;
  }
  return best;
}

double g_noMsaaSeconds = 0;  // BM_LevelFrameGL/0's time per frame, for /4's ratio
std::string g_level;

void BM_LevelFrameGL(benchmark::State& state) {
  const int samples = static_cast<int>(state.range(0));
  bench::DataFolder data{"msaa"};
  Game game(data.path, samples);
  if (!game.window) {
    state.SkipWithError(("no offscreen GL window: " + game.error).c_str());
    return;
  }
  if (g_level.empty()) g_level = LargestLevel(game);
  if (g_level.empty() || !game.Load(g_level)) {
    state.SkipWithError("no level scene could be loaded");
    return;
  }
  for (int i = 0; i < kSettleFrames; ++i) game.engine->Frame();
  game.DrawFrame();
  for (auto _ : state) game.DrawFrame();

  state.SetLabel(g_level + ", " + std::to_string(game.window->contextInfo().samples) + " samples");
  state.counters["triangles"] = static_cast<double>(game.bridge.render->lastStats().triangles);
  state.counters["draw_calls"] = game.bridge.render->lastStats().drawCalls;
}

// Google Benchmark hands a run's measured time to reporters only; the ratio is
// worked out by a reporter that sees both rows.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      if (run.run_name.args == "0") g_noMsaaSeconds = seconds;
      if (run.run_name.args == "4" && g_noMsaaSeconds > 0) ratio_ = seconds / g_noMsaaSeconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (ratio_ > 0)
      std::printf("4x multisampling / none, one frame of %s at %dx%d: %.2f\n", g_level.c_str(), kW, kH, ratio_);
  }

private:
  double ratio_ = 0;
};

BENCHMARK(BM_LevelFrameGL)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
