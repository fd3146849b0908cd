// Physics benchmarks (printed, never asserted).
//   BM_Raycast100       100 nearest-hit rays into a level of 500 colliders (boxes,
//                       spheres and capsules on a floor), transforms synced before
//                       each ray as queries do by default. Goal: under 0.1 ms.
//   BM_Raycast100NoSync the same with autoSyncTransforms off (the sync's share).
//   BM_SphereCast100    100 ground probes (radius 0.3) in the same level.
//   BM_Step50Bodies     one fixed step (0.02 s) with 50 dynamic boxes resting in
//                       piles on the floor, one kinematic body and two triggers,
//                       trigger contacts delivered. Goal: under 0.2 ms.
//   BM_Step50Falling    the same step while the 50 boxes are still falling.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

fp::GameObject* Box(const fp::Vector3& p, const fp::Vector3& size, bool trigger = false) {
  fp::GameObject* go = fp::GameObject::Create("Box");
  go->transform()->SetPosition(p);
  auto* b = go->AddComponent<fp::BoxCollider>();
  b->SetSize(size);
  b->SetIsTrigger(trigger);
  return go;
}

// 500 colliders over a 60 m x 60 m level: 499 props and the floor.
struct Level {
  Level() : engine(fp::EngineConfig{}) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> xz(-30, 30), size(0.3f, 2.0f), angle(0, 360);
    Box({0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 499; ++i) {
      fp::GameObject* go = fp::GameObject::Create("Prop");
      float s = size(rng);
      go->transform()->SetPositionAndRotation({xz(rng), s * 0.5f, xz(rng)}, fp::math::Euler(0, angle(rng), 0));
      switch (i % 3) {
        case 0: go->AddComponent<fp::BoxCollider>()->SetSize(fp::Vector3(s)); break;
        case 1: go->AddComponent<fp::SphereCollider>()->SetRadius(s * 0.5f); break;
        default: go->AddComponent<fp::CapsuleCollider>()->SetRadius(s * 0.25f); break;
      }
    }
    for (int i = 0; i < 100; ++i) {
      // Camera-like rays from above the level towards points on it.
      fp::Vector3 from(xz(rng) * 0.5f, 25, xz(rng) * 0.5f - 30);
      fp::Vector3 to(xz(rng), 0, xz(rng));
      rays.emplace_back(from, to - from);
      probes.emplace_back(fp::Vector3(xz(rng), 5, xz(rng)));
    }
    fp::PhysicsWorld::Current().SyncTransforms();
  }
  fp::Engine engine;
  std::vector<fp::Ray> rays;
  std::vector<fp::Vector3> probes;
};

void BM_Raycast100(benchmark::State& state) {
  Level level;
  fp::Physics::SetAutoSyncTransforms(state.range(0) != 0);
  int hits = 0;
  for (auto _ : state) {
    for (const fp::Ray& r : level.rays) {
      fp::RaycastHit hit;
      hits += fp::Physics::Raycast(r, hit, 200, fp::Physics::DefaultRaycastLayers, fp::QueryTriggerInteraction::Ignore);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits/batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast100)->Arg(1)->Name("BM_Raycast100")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast100)->Arg(0)->Name("BM_Raycast100NoSync")->Unit(benchmark::kMicrosecond);

void BM_SphereCast100(benchmark::State& state) {
  Level level;
  int hits = 0;
  for (auto _ : state) {
    for (const fp::Vector3& p : level.probes) {
      fp::RaycastHit hit;
      hits += fp::Physics::SphereCast(p, 0.3f, {0, -1, 0}, hit, 15, 1, fp::QueryTriggerInteraction::Ignore);
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SphereCast100)->Unit(benchmark::kMicrosecond);

// 50 boxes in ten piles of five on a floor, a kinematic platform, two trigger plates.
struct Piles {
  explicit Piles(bool settle) : engine(fp::EngineConfig{}) {
    Box({0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < 50; ++i) {
      fp::GameObject* go =
          Box({float(i % 10) * 2.5f - 12, 0.5f + float(i / 10) * 1.02f + (settle ? 0 : 3), 0}, fp::Vector3(1));
      go->AddComponent<fp::Rigidbody>();
    }
    fp::GameObject* lift = Box({0, 0.25f, 6}, {3, 0.5f, 3});
    lift->AddComponent<fp::Rigidbody>()->SetIsKinematic(true);
    Box({-12, 0.05f, 0}, {1.2f, 0.1f, 1.2f}, true);
    Box({-9.5f, 0.05f, 0}, {1.2f, 0.1f, 1.2f}, true);
    world = &fp::PhysicsWorld::Current();
    if (settle)
      for (int i = 0; i < 150; ++i) world->Simulate(0.02f);
  }
  fp::Engine engine;
  fp::PhysicsWorld* world = nullptr;
};

void BM_Step50Bodies(benchmark::State& state) {
  Piles piles(true);
  for (auto _ : state) piles.world->Simulate(0.02f);
  state.counters["trigger contacts"] = static_cast<double>(piles.world->triggerContactCount());
}
BENCHMARK(BM_Step50Bodies)->Unit(benchmark::kMicrosecond);

void BM_Step50Falling(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto piles = std::make_unique<Piles>(false);
    for (int i = 0; i < 20; ++i) piles->world->Simulate(0.02f);
    state.ResumeTiming();
    piles->world->Simulate(0.02f);
    state.PauseTiming();
    piles.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Step50Falling)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
