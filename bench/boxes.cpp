// A level frame busy with boxes and pressure plates (printed, never asserted), in
// a headless context set up as the executable's --headless run is.
//   BM_FrameWithBoxesAndPlates/boxes:20/plates:10   one frame of the level with
//       20 boxes (Prefabs/Box.json) and 10 plates (Prefabs/Pressure Plate.json)   goal < 0.5 ms
//   .../boxes:0/plates:0, boxes:20/plates:0, boxes:0/plates:10: the same level
//       without them and with one kind only, for their share of the frame
//
// Nine plates carry a resting box each; ten more boxes rest on the floor; one is
// carried up over the tenth plate and let fall onto it, again and again (a
// 3-second cycle: carried, dropped, landing with sound and dust, the plate
// pressing, then picked up and the plate releasing). Every box casts its shadow
// ray each frame. Counters: the worst frame seen (µs), the plates pressed at the
// end, and how many drops were made.
//
// The level is content/ scene L01 (a flat meadow); another with
//   FLAGPEAK_BENCH_CONTENT=/path/to/content FLAGPEAK_BENCH_SCENE=L07 bench_boxes
// Spots are found by rays straight down onto flat layer-0 ground with nothing
// else near, so any level with enough open floor will do.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/level/Box.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/PressurePlate.h"

#include "bench/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace fp;

std::string ContentDir() { return bench::Env("FLAGPEAK_BENCH_CONTENT", FLAGPEAK_BENCH_CONTENT); }
std::string SceneName() { return bench::Env("FLAGPEAK_BENCH_SCENE", "L01"); }

constexpr int kBoxes = 20;
constexpr int kPlates = 10;
constexpr int kCycleFrames = 90;   // 3 s at 30 frames per second
constexpr int kCarryFrames = 40;   // of which the juggled box is carried
constexpr float kSpotSpacing = 1.1f;

// Points on open, flat layer-0 ground (y within 5 cm of the first one found),
// a spacing apart, in rows over the level bounds.
std::vector<Vector3> OpenSpots(const Bounds& level, size_t wanted) {
  std::vector<Vector3> spots;
  float floorY = 0;
  bool haveFloor = false;
  const Vector3 mn = level.min() + Vector3(0.5f), mx = level.max() - Vector3(0.5f);
  for (float z = mn.z; z <= mx.z && spots.size() < wanted; z += kSpotSpacing)
    for (float x = mn.x; x <= mx.x && spots.size() < wanted; x += kSpotSpacing) {
      RaycastHit hit;
      if (!Physics::Raycast(Vector3(x, level.max().y + 5, z), Vector3(0, -1, 0), hit, 50, 1,
                            QueryTriggerInteraction::Ignore))
        continue;
      if (std::abs(hit.normal.y) < 0.99f) continue;
      if (haveFloor && std::abs(hit.point.y - floorY) > 0.05f) continue;
      // Nothing but the ground itself within a box's reach of the spot.
      const auto near = Physics::OverlapSphere(hit.point + Vector3(0, 0.55f, 0), 0.5f, Physics::AllLayers,
                                               QueryTriggerInteraction::Collide);
      if (!near.empty()) continue;
      floorY = hit.point.y;
      haveFloor = true;
      spots.push_back(hit.point);
    }
  return spots;
}

GameObject* Place(GameObject* prefab, const std::string& name, const Vector3& at) {
  GameObject* go = Instantiate(prefab);
  go->SetName(name);
  go->transform()->SetPosition(at);
  return go;
}

// Args: boxes, plates. The 0/0, 20/0 and 0/10 runs are the same level without
// the pieces, and with only one kind, to tell their share of the frame.
void BM_FrameWithBoxesAndPlates(benchmark::State& state) {
  const int boxCount = int(state.range(0)), plateCount = int(state.range(1));
  bench::DataFolder data{"boxes"};
  std::unique_ptr<Engine> engine = bench::MakeHeadlessGame(ContentDir(), data.path);
  if (!engine->Start(SceneName())) {
    state.SkipWithError("the level scene could not be loaded");
    return;
  }
  engine->Frame();
  game::GameLogic* logic = FindObjectOfType<game::GameLogic>();
  GameObject* boxPrefab = AssetDatabase::Current().LoadPrefab("Prefabs/Box.json");
  GameObject* platePrefab = AssetDatabase::Current().LoadPrefab("Prefabs/Pressure Plate.json");
  if (!logic || !boxPrefab || !platePrefab) {
    state.SkipWithError("no controller, or no Box / Pressure Plate prefab");
    return;
  }
  // Plates, the floor spots of the boxes that find no plate, the juggled box's own.
  const int unplated = std::max(0, boxCount - 1 - std::max(0, plateCount - 1));
  const size_t wanted = size_t(plateCount + unplated + (boxCount > 0 ? 1 : 0));
  const std::vector<Vector3> spots = OpenSpots(logic->GetLevelBounds(), wanted);
  if (spots.size() < wanted) {
    state.SkipWithError("the level has too little open floor");
    return;
  }

  // Plates first; the boxes but one rest on the plates but one, then on the
  // floor; the juggled box starts on the last spot and is dropped onto the last
  // plate (or back onto its own spot without plates).
  std::vector<game::Box*> boxes;
  std::vector<game::PressurePlate*> plates;
  size_t next = 0;
  for (int i = 0; i < plateCount; ++i)
    plates.push_back(Place(platePrefab, "Plate " + std::to_string(i), spots[next++])->GetComponent<game::PressurePlate>());
  const float onPlate = 0.4f + 0.12f;  // a crate's half height above a plate's top
  for (int i = 0; i + 1 < boxCount; ++i) {
    const bool plated = i + 1 < plateCount;
    const Vector3 at = plated ? spots[size_t(i)] + Vector3(0, onPlate, 0) : spots[next++] + Vector3(0, 0.4f, 0);
    boxes.push_back(Place(boxPrefab, "Box " + std::to_string(i), at)->GetComponent<game::Box>());
  }
  game::Box* juggled = nullptr;
  Vector3 above{0};
  if (boxCount > 0) {
    const Vector3 home = spots[wanted - 1];
    juggled = Place(boxPrefab, "Box J", home + Vector3(0, 0.4f, 0))->GetComponent<game::Box>();
    boxes.push_back(juggled);
    above = (plateCount > 0 ? spots[size_t(plateCount - 1)] : home) +
            Vector3(0, game::GameConstants::Instance()->BoxHoldingHeight, 0);
  }
  for (int i = 0; i < 60; ++i) engine->Frame();  // everything settles, the plated boxes press

  int frame = 0, drops = 0;
  double worst = 0;
  for (auto _ : state) {
    const int phase = frame % kCycleFrames;
    if (juggled && phase == 0) {
      juggled->SetIsHolding(true);
      juggled->SetTargetPosition(above);
    } else if (juggled && phase == kCarryFrames) {
      juggled->SetIsHolding(false);
      ++drops;
    }
    const auto t0 = std::chrono::steady_clock::now();
    engine->Frame();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    worst = std::max(worst, us);
    ++frame;
  }
  int pressed = 0;
  for (const game::PressurePlate* p : plates) pressed += p->isPressed() ? 1 : 0;
  state.counters["pressed"] = pressed;
  state.counters["drops"] = drops;
  state.counters["worst_us"] = worst;
}
BENCHMARK(BM_FrameWithBoxesAndPlates)
    ->Args({kBoxes, kPlates})
    ->Args({0, 0})
    ->Args({kBoxes, 0})
    ->Args({0, kPlates})
    ->ArgNames({"boxes", "plates"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
