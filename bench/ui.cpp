// UI costs: laying out and batching a 100-element canvas (goal: under 0.5 ms a
// frame), laying out 1,000 glyphs of text (goal: under 0.2 ms), and a level
// selector's grid of 60 entries (image and number each) in layout groups: the
// frame's pass when nothing changed (goal: under 0.5 ms with drawing) and a rebuild
// forced after the list is filled (goal: under 1 ms). Figures are printed; nothing
// here is asserted.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UITypes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace fp;

std::unique_ptr<Engine> MakeEngine() {
  Log::SetStderr(false);
  RegisterUITypes();
  auto e = std::make_unique<Engine>();
  e->scenes().SetBuildList({{"Bench", ""}});
  e->scenes().RegisterBuilder("Bench", [](Scene) {});
  e->Start("Bench");
  return e;
}

// 100 elements: 80 images (simple, sliced-less, filled) and 20 short texts, in rows.
void BM_LayoutAndBatch100Elements(benchmark::State& state) {
  auto engine = MakeEngine();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::CreateChild("E" + std::to_string(i), canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({40.0f + 120 * (i % 10), 40.0f + 64 * (i / 10)});
    rt->SetSizeDelta({110, 56});
    if (i % 5 == 4) {
      go->AddComponent<Text>()->SetText("Item " + std::to_string(i));
    } else {
      auto* img = go->AddComponent<ui::Image>();
      if (i % 5 == 3) img->SetType(ui::ImageType::Filled), img->SetFillAmount(0.6f);
    }
  }
  OverlayBatch batch;
  CanvasUpdate::Refresh(&batch, 1280, 720);  // glyphs rasterised once
  for (auto _ : state) {
    batch.Clear();
    CanvasUpdate::Refresh(&batch, 1280, 720);
    benchmark::DoNotOptimize(batch.vertices().data());
  }
  state.counters["vertices"] = double(batch.vertices().size());
}
BENCHMARK(BM_LayoutAndBatch100Elements)->Unit(benchmark::kMillisecond);

void BM_TextLayout1000Glyphs(benchmark::State& state) {
  auto engine = MakeEngine();
  std::string text;
  while (text.size() < 1000) text += "The <b>quick</b> brown fox jumps over the lazy dog. Ação e coração. ";
  TextSettings s;
  s.font = Font::Default();
  s.fontSize = 18;
  TextGenerator::Layout(text, Rect(0, 0, 600, 2000), s);  // rasterise the glyphs first
  size_t glyphs = 0;
  for (auto _ : state) {
    TextLayout l = TextGenerator::Layout(text, Rect(0, 0, 600, 2000), s);
    glyphs = l.glyphs.size();
    benchmark::DoNotOptimize(l.glyphs.data());
  }
  state.counters["glyphs"] = double(glyphs);
}
BENCHMARK(BM_TextLayout1000Glyphs)->Unit(benchmark::kMillisecond);

// 60 entries of a 6-column grid that fits its height; each entry a vertical group
// of a thumbnail and its number.
RectTransform* MakeLevelGrid() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* grid = GameObject::CreateChild("Grid", canvas->transform());
  auto* rt = grid->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 0});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->SetCellSize({180, 150});
  g->SetSpacing({12, 12});
  g->SetConstraint(GridConstraint::FixedColumnCount);
  g->SetConstraintCount(6);
  grid->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 60; ++i) {
    GameObject* item = GameObject::CreateChild("Item", grid->transform());
    item->AddComponent<RectTransform>();
    item->AddComponent<ui::Image>();
    item->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    GameObject* thumb = GameObject::CreateChild("Thumbnail", item->transform());
    thumb->AddComponent<RectTransform>();
    thumb->AddComponent<ui::Image>();
    GameObject* number = GameObject::CreateChild("Number", item->transform());
    number->AddComponent<RectTransform>();
    number->AddComponent<Text>()->SetText(std::to_string(i + 1));
  }
  return rt;
}

void BM_LevelGridFrameUnchanged(benchmark::State& state) {
  auto engine = MakeEngine();
  MakeLevelGrid();
  OverlayBatch batch;
  CanvasUpdate::Refresh(&batch, 1280, 720);
  for (auto _ : state) {
    batch.Clear();
    CanvasUpdate::Refresh(&batch, 1280, 720);
    benchmark::DoNotOptimize(batch.vertices().data());
  }
}
BENCHMARK(BM_LevelGridFrameUnchanged)->Unit(benchmark::kMillisecond);

void BM_LevelGridForcedRebuild(benchmark::State& state) {
  auto engine = MakeEngine();
  RectTransform* grid = MakeLevelGrid();
  CanvasUpdate::Refresh(nullptr, 1280, 720);
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    benchmark::DoNotOptimize(grid->rect());
  }
  state.counters["height"] = double(grid->rect().height);
}
BENCHMARK(BM_LevelGridForcedRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
