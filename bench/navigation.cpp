// Navigation benchmarks (printed, never asserted). A 30 m x 30 m level: a floor,
// 40 boxes (walls and blocks, 12 triangles each: 482 triangles) and two links,
// at the default agent settings (radius 0.5, voxel size 1/6 m).
//   BM_Build30x30            one synchronous build of the level           goal < 20 ms
//   BM_AsyncRebuildStall     the main thread's longest frame while a rebuild runs
//                            on a worker, 8 agents walking, wall clock   goal < 1 ms
//   BM_PathQuery             one CalculatePath corner to corner, round the blocks
//                                                                          goal < 0.05 ms

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavQuad.h"
#include "engine/navigation/NavigationService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace {

using namespace fp;

const Bounds kLevel(Vector3(0, 1, 0), Vector3(31, 6, 31));

struct Level {
  explicit Level(bool wallClock) {
    Log::SetStderr(false);
    EngineConfig config;
    config.virtualClock = !wallClock;
    engine = std::make_unique<Engine>(config);
    engine->scenes().SetBuildList({{"Bench", ""}});
    engine->scenes().RegisterBuilder("Bench", [](fp::Scene) {});
    engine->Start("Bench");
    NavigationService::Install(*engine);

    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<NavQuad>()->SetSize({30, 30});
    floor->AddComponent<NavMeshSourceTag>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-13, 13), len(1, 5), turn(0, 90);
    for (int i = 0; i < 40; ++i) {
      GameObject* box = GameObject::Create("Box");
      bool wall = i % 2 == 0;
      box->transform()->SetPositionAndRotation({pos(rng), 0.5f, pos(rng)}, math::Euler(0, turn(rng), 0));
      box->AddComponent<NavBox>()->SetSize(wall ? Vector3(len(rng), 1.2f, 0.3f) : Vector3(1, 0.6f, 1));
      box->AddComponent<NavMeshSourceTag>();
    }
    for (float z : {-10.0f, 10.0f}) {
      NavMeshLink* link = GameObject::Create("Link")->AddComponent<NavMeshLink>();
      link->SetStartPoint({-14, 0, z});
      link->SetEndPoint({14, 0, z});
      link->UpdateLink();
    }
    data = NavMeshData::Create();
    NavMesh::AddNavMeshData(data);
    NavMeshSourceTag::Collect(sources);
    NavMeshBuilder::UpdateNavMeshData(data, {}, sources, kLevel);
  }

  std::unique_ptr<Engine> engine;
  NavMeshData* data = nullptr;
  std::vector<NavMeshBuildSource> sources;
};

void BM_Build30x30(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) NavMeshBuilder::UpdateNavMeshData(level.data, {}, level.sources, kLevel);
  state.counters["polygons"] = level.data->polygonCount();
  state.counters["links"] = level.data->linkCount();
}
BENCHMARK(BM_Build30x30)->Unit(benchmark::kMillisecond);

void BM_AsyncRebuildStall(benchmark::State& state) {
  Level level(true);
  std::vector<NavMeshAgent*> agents;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-13, 13);
  for (int i = 0; i < 8; ++i) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPosition({pos(rng), 0, pos(rng)});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
  // The longest of: the call that starts the rebuild (gathering and copying the
  // sources, starting the worker), a frame while it runs, the frame that swaps.
  double request = 0, waiting = 0, swap = 0, frames = 0, builds = 0, over1ms = 0;
  for (auto _ : state) {
    for (NavMeshAgent* a : agents)
      if (!a->hasPath()) a->SetDestination({pos(rng), 0, pos(rng)});
    auto t0 = Clock::now();
    AsyncOperation op = NavMeshBuilder::UpdateNavMeshDataAsync(level.data, {}, level.sources, kLevel);
    request = std::max(request, ms(t0));
    while (!op.isDone()) {
      auto f0 = Clock::now();
      level.engine->Frame();
      double t = ms(f0);
      (op.isDone() ? swap : waiting) = std::max(op.isDone() ? swap : waiting, t);
      if (t > 1.0) ++over1ms;
      ++frames;
    }
    ++builds;
  }
  state.counters["longest_stall_ms"] = std::max({request, waiting, swap});
  state.counters["request_ms"] = request;
  state.counters["frame_ms"] = waiting;
  state.counters["swap_frame_ms"] = swap;
  state.counters["frames_per_rebuild"] = frames / std::max(builds, 1.0);
  state.counters["frames_over_1ms"] = over1ms;
}
BENCHMARK(BM_AsyncRebuildStall)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PathQuery(benchmark::State& state) {
  Level level(false);
  NavMeshPath path;
  for (auto _ : state) {
    NavMesh::CalculatePath({-14, 0, -14}, {14, 0, 13}, NavMesh::AllAreas, path);
    benchmark::DoNotOptimize(path.corners().data());
  }
  state.counters["corners"] = static_cast<double>(path.corners().size());
  state.counters["complete"] = path.status() == NavMeshPathStatus::PathComplete;
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
