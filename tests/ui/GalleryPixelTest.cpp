// Draws the UI gallery (tests/data/ui) with real GL (offscreen Mesa) and checks
// pixels at places read from its rectangles: anchored corners before and after a
// resize, a radial fill at 0.25, text, a half-transparent group, a mask, and that
// every glyph quad lands on whole pixels. Writes ui_gallery.png for people to see.

#include "tests/render/GLTestContext.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace fp::test {
namespace {

std::string UiDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(d ? d : "tests/data") + "/ui";
}

WorldOptions Options() {
  WorldOptions o;
  o.contentDir = UiDataDir();
  return o;
}

int Diff(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
const Color32 kBackground{219, 232, 245, 255};  // the camera's 0.86, 0.91, 0.96

class UiGallery : public ::testing::Test {
protected:
  void SetUp() override {
    GLTestContext& gl = GLTestContext::Use(false);
    ASSERT_TRUE(gl.ok()) << gl.error();
    render = world.engine().AddService(std::make_unique<RenderService>(CreateGLRenderBackend()));
    render->SetDrawsAtRenderStep(false);
    AssetDatabase::Install(world.engine());
    EventSystem::Install(world.engine());
    ASSERT_TRUE(world.Start("Gallery"));
    ASSERT_EQ(world.log().ErrorCount(), 0);
  }
  Image Frame(int w, int h) {
    world.Step();
    render->RenderFrame(w, h);
    Image img;
    EXPECT_TRUE(render->ReadPixels(img));
    return img;
  }
  RectTransform* Rt(const char* name) {
    for (RectTransform* rt : FindObjectsOfType<RectTransform>())
      if (rt->gameObject()->name() == name) return rt;
    ADD_FAILURE() << name;
    return nullptr;
  }
  // Pixel at a point of a rect given in 0..1 of the rect (screen = overlay world).
  Color32 At(const Image& img, const char* name, Vector2 f) {
    auto c = Rt(name)->GetWorldCorners();
    float x = c[0].x + (c[2].x - c[0].x) * f.x, y = c[0].y + (c[2].y - c[0].y) * f.y;
    return img.GetPixel(int(x), img.height() - 1 - int(y));
  }

  TestWorld world{Options()};
  RenderService* render = nullptr;
};

TEST_F(UiGallery, ShowsAnchoredFilledTextGroupAndMask) {
  Image img = Frame(1280, 720);
  ASSERT_EQ(img.width(), 1280);
  std::string error;
  EXPECT_TRUE(img.WritePng("ui_gallery.png", &error)) << error;

  EXPECT_LT(Diff(img.GetPixel(80, 60), {230, 51, 51, 255}), 12);  // top-left corner image
  EXPECT_LT(Diff(At(img, "Corner BR", {0.5f, 0.5f}), {51, 77, 230, 255}), 12);
  // Radial 360 from the bottom, clockwise, 0.25: the lower-left quadrant only.
  Color32 green{38, 179, 77, 255};
  EXPECT_LT(Diff(At(img, "Radial Fill", {0.25f, 0.25f}), green), 12);
  for (Vector2 f : {Vector2(0.75f, 0.25f), Vector2(0.25f, 0.75f), Vector2(0.75f, 0.75f)})
    EXPECT_LT(Diff(At(img, "Radial Fill", f), kBackground), 12) << f.x << "," << f.y;
  // Half-alpha group over the background.
  Color32 half{Color32{uint8_t((230 + 219) / 2), uint8_t((26 + 232) / 2), uint8_t((26 + 245) / 2), 255}};
  EXPECT_LT(Diff(At(img, "Group Image", {0.5f, 0.5f}), half), 10);
  // The mask clips its larger child.
  EXPECT_LT(Diff(At(img, "Mask", {0.5f, 0.5f}), {140, 51, 191, 255}), 12);
  EXPECT_LT(Diff(At(img, "Masked Image", {0.5f, 0.9f}), kBackground), 12);
  // Text: dark, fully covered pixels inside both paragraphs.
  for (const char* name : {"Text EN", "Text PT"}) {
    auto c = Rt(name)->GetWorldCorners();
    int dark = 0;
    for (int y = int(c[0].y); y < int(c[2].y); ++y)
      for (int x = int(c[0].x); x < int(c[2].x); ++x)
        if (Color32 p = img.GetPixel(x, img.height() - 1 - y); p.r + p.g + p.b < 150) ++dark;
    EXPECT_GT(dark, 1500) << name;
  }
}

TEST_F(UiGallery, CornersStayAnchoredAfterAResizeAndGlyphsSitOnPixels) {
  for (int scale : {1, 2}) {
    int w = scale == 1 ? 960 : 1280, h = scale == 1 ? 540 : 720;
    Image img = Frame(w, h);
    ASSERT_EQ(img.width(), w);
    // The corner images keep their margins (scaled with the screen) in their corners.
    auto tl = Rt("Corner TL")->GetWorldCorners();
    float s = float(w) / 1280;
    EXPECT_NEAR(tl[1].x, 20 * s, 0.5f);
    EXPECT_NEAR(tl[1].y, h - 20 * s, 0.5f);
    EXPECT_LT(Diff(At(img, "Corner TL", {0.5f, 0.5f}), {230, 51, 51, 255}), 12);
    auto br = Rt("Corner BR")->GetWorldCorners();
    EXPECT_NEAR(br[3].x, w - 20 * s, 0.5f);
    EXPECT_NEAR(br[3].y, 20 * s, 0.5f);
    EXPECT_LT(Diff(At(img, "Corner BR", {0.5f, 0.5f}), {51, 77, 230, 255}), 12);
  }
  // Every vertex drawn from the font atlas is on a whole pixel.
  const Texture* atlas = Font::Default()->atlas();
  const OverlayBatch& batch = render->lastPlan().overlay;
  int checked = 0;
  for (const OverlayDraw& d : batch.draws()) {
    if (d.texture != atlas) continue;
    for (uint32_t i = d.firstVertex; i < d.firstVertex + d.vertexCount; ++i, ++checked) {
      Vector2 p = batch.vertices()[i].position;
      ASSERT_EQ(p.x, std::round(p.x));
      ASSERT_EQ(p.y, std::round(p.y));
    }
  }
  EXPECT_GT(checked, 600);
}

}  // namespace
}  // namespace fp::test
