// Level-play benchmarks (printed, never asserted), on a level scene loaded from
// content in a headless context set up as the executable's --headless run is
// (virtual screen, null renderer, offline audio, UI events, animation).
//   BM_LevelFrameHeroWalking   one frame of the level while the hero walks     goal < 0.5 ms
//   BM_LoadLevelToFirstFrame   loading the level scene and running its first
//                              frame: the controller's navigation build, the
//                              HUD, the heroes                                  goal < 50 ms
//
// The level is tests/data/level, scene L01 (a floor, an island, two crates, the
// HUD, one hero). Point it at another content folder and level with
//   FLAGPEAK_BENCH_CONTENT=/path/to/content FLAGPEAK_BENCH_SCENE=L07 bench_level
// (the folder needs a BuildSettings.json listing the scene and the settings
// assets the level uses).

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTriangulation.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"

#include "bench/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace fp;

std::string ContentDir() { return bench::Env("FLAGPEAK_BENCH_CONTENT", FLAGPEAK_BENCH_LEVEL_CONTENT); }
std::string SceneName() { return bench::Env("FLAGPEAK_BENCH_SCENE", "L01"); }

// Start-up (hooks, settings, the mixers and the first scene) happens before the
// level loads, as when the game moves on from one scene to the next: the scene
// booted is the build list's first that is not the level itself. A build list
// holding only the level times the level together with the start-up.
void Boot(Engine& engine) {
  for (const BuildEntry& entry : engine.scenes().buildList())
    if (entry.name != SceneName()) {
      engine.Start(entry.name);
      return;
    }
}

void LoadLevel(Engine& engine) {
  const bool ok = engine.startup().ran(StartupPhase::BeforeFirstSceneLoad) ? SceneManager::LoadScene(SceneName())
                                                                            : engine.Start(SceneName());
  if (!ok) throw std::runtime_error("scene \"" + SceneName() + "\" could not be loaded");
  engine.Frame();
}

// The mesh vertex farthest from `from` that the hero can walk to.
Vector3 FarthestReachable(const Vector3& from) {
  const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
  Vector3 best = from;
  float bestDistance = 0;
  for (const Vector3& v : mesh.vertices) {
    const float d = glm::length(v - from);
    if (d <= bestDistance) continue;
    NavMeshPath path;
    if (NavMesh::CalculatePath(from, v, NavMesh::AllAreas, path) && path.status() == NavMeshPathStatus::PathComplete) {
      best = v;
      bestDistance = d;
    }
  }
  return best;
}

void BM_LevelFrameHeroWalking(benchmark::State& state) {
  bench::DataFolder data{"level"};
  std::unique_ptr<Engine> engine = bench::MakeHeadlessGame(ContentDir(), data.path);
  Boot(*engine);
  LoadLevel(*engine);
  game::GameLogic* logic = FindObjectOfType<game::GameLogic>();
  game::Hero* hero = logic ? logic->GetHero() : nullptr;
  if (!hero) {
    state.SkipWithError("the level has no controller or no hero");
    return;
  }
  // Back and forth between where the hero starts and the farthest point it can reach.
  const Vector3 ends[2] = {hero->transform()->position(), FarthestReachable(hero->transform()->position())};
  int leg = 1;
  int walkingFrames = 0, frames = 0;
  for (auto _ : state) {
    NavMeshAgent* agent = hero->m_Agent.get();
    if (!agent->isActiveAndEnabled() || !agent->hasPath()) {
      state.PauseTiming();
      hero->Move(ends[leg], false, true);
      leg = 1 - leg;
      state.ResumeTiming();
    }
    engine->Frame();
    ++frames;
    if (agent->isActiveAndEnabled() && agent->hasPath()) ++walkingFrames;
  }
  state.counters["walking"] = frames ? double(walkingFrames) / frames : 0;
  state.counters["leg_m"] = glm::length(ends[1] - ends[0]);
}
BENCHMARK(BM_LevelFrameHeroWalking)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelToFirstFrame(benchmark::State& state) {
  bench::DataFolder data{"level"};
  int polygons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Engine> engine = bench::MakeHeadlessGame(ContentDir(), data.path);
    Boot(*engine);
    state.ResumeTiming();
    LoadLevel(*engine);
    state.PauseTiming();
    if (game::GameLogic* logic = FindObjectOfType<game::GameLogic>(); logic && logic->navMesh())
      polygons = logic->navMesh()->polygonCount();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_LoadLevelToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
