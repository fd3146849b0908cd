// One frame of the phone menus ("Menus_Mobile" of the game's content) headless:
// the continue button, the package entries, the options and quit buttons, and
// then the same with the level selector open on the first package (its grid
// of level cards). A frame is the engine's whole frame (scripts, animation, UI
// events, layout and batching) with the null renderer, so no GL time is in it;
// the figure is the mean over many frames after a warm-up of 60 frames (the
// pools, the grid and the text meshes are built by then). Goal: under 0.3 ms.
// Figures are printed; nothing here is asserted.

#include "bench/support/HeadlessGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fp;

constexpr int kWarmUpFrames = 60;

void MenusFrame(benchmark::State& state, bool selectorOpen) {
  bench::DataFolder data{selectorOpen ? "menus-selector" : "menus"};
  std::unique_ptr<Engine> engine = bench::MakeHeadlessGame(FLAGPEAK_BENCH_CONTENT, data.path);
  if (!engine->Start("Menus_Mobile")) {
    state.SkipWithError("the menus scene does not start");
    return;
  }
  auto* selector = FindObjectOfType<game::CompleteListLevelSelector>(true);
  if (!selector || game::PackageDataHelper::packageCount() == 0) {
    state.SkipWithError("the menus scene has no level selector, or the content no package");
    return;
  }
  if (selectorOpen) {
    selector->SetPack(game::PackageDataHelper::GetPackageData(0));
    selector->gameObject()->SetActive(true);
  }
  for (int i = 0; i < kWarmUpFrames; ++i) engine->Frame();
  if (selectorOpen && selector->contents()->transform()->childCount() == 0) {
    state.SkipWithError("the level selector built no entries");
    return;
  }

  for (auto _ : state) engine->Frame();
  state.counters["levels shown"] = selectorOpen ? selector->contents()->transform()->childCount() : 0;
}

void BM_MenusFrameSelectorClosed(benchmark::State& state) { MenusFrame(state, false); }
void BM_MenusFrameSelectorOpen(benchmark::State& state) { MenusFrame(state, true); }
BENCHMARK(BM_MenusFrameSelectorClosed)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MenusFrameSelectorOpen)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
