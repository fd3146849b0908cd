// The main thread while an elevator's navigation mesh rebuilds (printed, never
// asserted), on the wall clock so that the build really runs beside the frames:
//   BM_ElevatorRebuildStall   the longest frame from the one in which the platform
//                             reaches its step (the rebuild is asked for there)
//                             to the one in which it rests again (the new mesh in
//                             use, its links probed, the hero let go)    goal < 1 ms
// Each iteration sends the platform to its other end and back. The glide is made
// quick (ElevatorMoveSpeed 100) so that the figures are the rebuild's; the glide's
// own longest frame is printed beside them.
//
// The level is the game's first level scene with an elevator (content/); pick
// another with FLAGPEAK_BENCH_CONTENT=/path/to/content FLAGPEAK_BENCH_SCENE=L14.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/level/Elevator.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"

#include "bench/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace fp;
using PS = game::Elevator::PositionState;

// Loads the named level, or the build list's first with an elevator; its
// elevator once it has run a few frames, or null.
game::Elevator* LoadElevatorLevel(Engine& engine, std::string& scene) {
  const std::string wanted = bench::Env("FLAGPEAK_BENCH_SCENE", "");
  bool started = false;
  for (const BuildEntry& entry : engine.scenes().buildList()) {
    if (!wanted.empty() && entry.name != wanted) continue;
    const bool ok = started ? SceneManager::LoadScene(entry.name) : engine.Start(entry.name);
    started = true;
    if (!ok) continue;
    for (int i = 0; i < 3; ++i) engine.Frame();
    if (game::Elevator* e = FindObjectOfType<game::Elevator>()) {
      scene = entry.name;
      return e;
    }
  }
  return nullptr;
}

void BM_ElevatorRebuildStall(benchmark::State& state) {
  bench::DataFolder data{"elevator"};
  // The wall clock: the rebuild runs on its workers while the frames go by.
  std::unique_ptr<Engine> engine =
      bench::MakeHeadlessGame(bench::Env("FLAGPEAK_BENCH_CONTENT", FLAGPEAK_BENCH_GAME_CONTENT), data.path, false);
  std::string scene;
  game::Elevator* elevator = LoadElevatorLevel(*engine, scene);
  if (!elevator) {
    state.SkipWithError("no level scene with an elevator");
    return;
  }
  game::GameConstants::Instance()->ElevatorMoveSpeed = 100;
  using Clock = std::chrono::steady_clock;
  double rebuildLongest = 0, requestFrame = 0, glideLongest = 0, rebuildFrames = 0, over1ms = 0, rebuilds = 0;
  auto trip = [&](PS end) {
    elevator->SetPosition(end);
    const float target =
        elevator->startPosition().y + elevator->_snapGrid * float(end == PS::Max ? elevator->limitMax : elevator->limitMin);
    bool rebuilding = false;
    while (elevator->State() != game::PlateauState::Idle) {
      const bool arrivesNow = !rebuilding;
      const auto t0 = Clock::now();
      engine->Frame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (!rebuilding && std::fabs(elevator->transform()->localPosition().y - target) < 1e-4f) {
        rebuilding = true;
        requestFrame = std::max(requestFrame, ms);
      }
      if (rebuilding) {
        rebuildLongest = std::max(rebuildLongest, ms);
        ++rebuildFrames;
        if (ms > 1.0) ++over1ms;
      } else if (arrivesNow) {
        glideLongest = std::max(glideLongest, ms);
      }
    }
    ++rebuilds;
  };
  for (auto _ : state) {
    trip(elevator->positonState() == PS::Max ? PS::Min : PS::Max);
    trip(elevator->positonState() == PS::Max ? PS::Min : PS::Max);
  }
  state.SetLabel(scene);
  state.counters["longest_rebuild_frame_ms"] = rebuildLongest;
  state.counters["request_frame_ms"] = requestFrame;
  state.counters["longest_glide_frame_ms"] = glideLongest;
  state.counters["frames_per_rebuild"] = rebuildFrames / std::max(rebuilds, 1.0);
  state.counters["rebuild_frames_over_1ms"] = over1ms;
  if (game::GameLogic* logic = FindObjectOfType<game::GameLogic>(); logic && logic->navMesh())
    state.counters["polygons"] = logic->navMesh()->polygonCount();
}
BENCHMARK(BM_ElevatorRebuildStall)->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace
