// UI costs: laying out and batching a 100-element canvas (goal: under 0.5 ms a
// frame) and laying out 1,000 glyphs of text (goal: under 0.2 ms). Figures are
// printed; nothing here is asserted.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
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

}  // namespace
