// Opening the level selector on a package of 40 levels (25 open with their
// thumbnails' places, 15 locked) to its first frame, headless: the selector
// wakes, makes its two pools, takes the level records, fills and lays out the
// grid, and the frame runs with the UI laid out and batched (goal: under 20 ms).
// Figures are printed; nothing here is asserted.

#include "bench/support/HeadlessGame.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// "<prefix>" and `n` in `digits` digits.
std::string Numbered(const char* prefix, int n, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%0*d", prefix, digits, n);
  return buf;
}

using namespace fp;

constexpr int kLevels = 40;
constexpr int kOpen = 25;

GameObject* Child(const std::string& name, GameObject* parent, Vector2 size = {0, 0}) {
  GameObject* go = GameObject::CreateChild(name, parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta(size);
  return go;
}

// The menu's selector, as the menus author it: a scroll view over a grid with
// the two entry templates in it. Returned inactive, as a closed page.
game::CompleteListLevelSelector* MakeSelector(GameObject* canvas, game::PackageData* pack) {
  GameObject* root = Child("Selector", canvas, {1100, 600});
  root->SetActive(false);
  auto* view = root->AddComponent<ScrollRect>();
  view->SetHorizontal(false);
  GameObject* port = Child("Viewport", root, {1100, 600});
  view->SetViewport(port->GetComponent<RectTransform>());
  GameObject* content = Child("Content", port, {1100, 0});
  view->SetContent(content->GetComponent<RectTransform>());
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({200, 140});
  grid->SetSpacing({16, 16});
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(5);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  for (const char* name : {"Item", "Item_Locked"}) {
    GameObject* item = Child(name, content, {200, 140});
    item->AddComponent<ui::Image>();
    item->AddComponent<Button>();
    if (std::string(name) == "Item") {
      GameObject* thumb = Child("Thumbnail", Child("Fill", item, {192, 108}), {192, 108});
      thumb->AddComponent<ui::Image>();
      thumb->AddComponent<AspectRatioFitter>();
      Child("Flag", item, {32, 32})->AddComponent<ui::Image>();
    }
    Child("Text", item, {80, 40})->AddComponent<Text>()->SetText("00");
  }
  auto* selector = root->AddComponent<game::CompleteListLevelSelector>();
  selector->scrollRect = view;
  selector->m_Pack = pack;
  return selector;
}

void BM_OpenLevelSelector40ToFirstFrame(benchmark::State& state) {
  bench::DataFolder data{"selector"};
  std::unique_ptr<Engine> engine = bench::MakeHeadlessGame(FLAGPEAK_BENCH_SELECTOR_CONTENT, data.path);
  if (!engine->Start("Title")) {
    state.SkipWithError("the packages' title scene does not start");
    return;
  }
  auto* pack = Asset::CreateInstance<game::PackageData>();
  for (int i = 1; i <= kLevels; ++i) {
    pack->scenes.push_back(game::GameSceneAsset{Numbered("L", i, 3)});
    if (i <= kOpen) game::LevelDataHelper::GetLevelDataByName(pack->scenes.back().name)->SetUnlocked(true);
  }
  pack->RebuildIndex();
  game::LevelDataHelper::SetCheckpoint(Numbered("L", kOpen, 3));
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  engine->Frame();

  int entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::CompleteListLevelSelector* selector = MakeSelector(canvas, pack);
    state.ResumeTiming();
    selector->gameObject()->SetActive(true);
    engine->Frame();
    state.PauseTiming();
    entries = selector->contents()->transform()->childCount();
    Object::Destroy(selector->gameObject());
    engine->Frame();
    state.ResumeTiming();
  }
  state.counters["entries"] = entries;
}
BENCHMARK(BM_OpenLevelSelector40ToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
