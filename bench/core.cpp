// Engine core costs: a frame of idle behaviours, routines waiting on real time,
// and object churn. Figures are printed; nothing here is asserted.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace fp;

// Every benchmark here starts a fresh engine on a scene whose builder adds nothing, so the load is
// just what the benchmark creates. The first two fill the scene before the clock starts and then
// time whole frames; the churn ones time creating and destroying without running a frame. Idle
// overrides Update with an empty body, which leaves the cost of the engine's own work around it.
class Idle : public Behaviour {
  FP_OBJECT(Idle, Behaviour)
protected:
  void Update() override {}
};

class Waiter : public Behaviour {
  FP_OBJECT(Waiter, Behaviour)
public:
  // A billion seconds is over 31 years, so no wait ends during a run and all 10,000 routines stay
  // pending.
  Routine Wait() { co_await WaitForSecondsRealtime{1e9f}; }
};

std::unique_ptr<Engine> MakeEngine() {
  Log::SetStderr(false);
  auto e = std::make_unique<Engine>();
  e->scenes().SetBuildList({{"Bench", ""}});
  e->scenes().RegisterBuilder("Bench", [](Scene) {});
  e->Start("Bench");
  return e;
}

void BM_FrameWith10kIdleBehaviours(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < 10000; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
  engine->Frame();  // Start runs here
  for (auto _ : state) engine->Frame();
  state.SetLabel("goal < 0.3 ms");
}
BENCHMARK(BM_FrameWith10kIdleBehaviours)->Unit(benchmark::kMillisecond);

void BM_FrameWith10kRealtimeWaits(benchmark::State& state) {
  auto engine = MakeEngine();
  Waiter* w = GameObject::Create("Waiters")->AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) w->StartCoroutine(w->Wait());
  engine->Frame();
  for (auto _ : state) engine->Frame();
  state.SetLabel("goal < 0.5 ms");
}
BENCHMARK(BM_FrameWith10kRealtimeWaits)->Unit(benchmark::kMillisecond);

void BM_CreateAndDestroy10kObjects(benchmark::State& state) {
  auto engine = MakeEngine();
  // Sized once outside the loop, so the vector's own allocation is not timed.
  std::vector<GameObject*> objects(10000);
  for (auto _ : state) {
    for (auto& go : objects) go = GameObject::Create("Churn");
    for (GameObject* go : objects) Object::Destroy(go);
    // Part of the timed work: with no frame in the loop, destruction has to be carried out here
    // for the figure to cover it.
    engine->lifecycle().ProcessDestroys();
  }
  state.SetLabel("goal < 5 ms");
}
BENCHMARK(BM_CreateAndDestroy10kObjects)->Unit(benchmark::kMillisecond);

void BM_CreateAndDestroy10kObjectsWithBehaviour(benchmark::State& state) {
  auto engine = MakeEngine();
  std::vector<GameObject*> objects(10000);
  for (auto _ : state) {
    for (auto& go : objects) {
      go = GameObject::Create("Churn");
      // The one difference from the plain churn above, so the gap between the two figures is the
      // cost of a behaviour's coming and going.
      go->AddComponent<Idle>();
    }
    for (GameObject* go : objects) Object::Destroy(go);
    engine->lifecycle().ProcessDestroys();
  }
}
BENCHMARK(BM_CreateAndDestroy10kObjectsWithBehaviour)->Unit(benchmark::kMillisecond);

}  // namespace
