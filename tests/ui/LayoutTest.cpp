// Rect maths (anchors, pivot, size delta, corners) and the canvas scaler's modes.

#include "tests/ui/UITestSupport.h"

#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

TEST(RectLayout, AnchorsPivotAndSizeDelta) {
  struct Case {
    const char* what;
    Vector2 aMin, aMax, pos, size, pivot;
    Rect rect;
    Vector2 pivotPos;
  };
  const Rect parent(0, 0, 200, 100);
  // The rect is relative to the pivot, pivotPos to the parent. Stretched: the anchors span 200 x
  // 100 and the size delta takes off 20 and 10, leaving 180 x 90 from (-90, -45). Right half: the
  // anchors span 100, and the pivot lies at the right anchor, 200, moved by -4 to 196.
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {40, 20}, {0.5f, 0.5f}, {-20, -10, 40, 20}, {110, 55}},
      {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-20, -10}, {0.5f, 0.5f}, {-90, -45, 180, 90}, {100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {5, -5}, {30, 20}, {0, 1}, {0, -20, 30, 20}, {5, 95}},
      {"bottom strip, pivot bottom", {0, 0}, {1, 0}, {0, 8}, {0, 16}, {0.5f, 0}, {-100, 0, 200, 16}, {100, 8}},
      {"right half, pivot right", {0.5f, 0}, {1, 1}, {-4, 0}, {0, 0}, {1, 0.5f}, {-100, -50, 100, 100}, {196, 50}},
  };
  for (const Case& c : cases) {
    Rect r;
    Vector2 p;
    RectTransform::Compute(parent, c.aMin, c.aMax, c.pos, c.size, c.pivot, r, p);
    EXPECT_EQ(r, c.rect) << c.what;
    EXPECT_EQ(p, c.pivotPos) << c.what;
  }
  // A parent whose rect is not at its origin (pivot at the centre).
  Rect r;
  Vector2 p;
  // Anchor (0, 0) means the parent rect's lower left corner, wherever that lies, not the point (0,
  // 0).
  RectTransform::Compute(Rect(-100, -50, 200, 100), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}, r, p);
  EXPECT_EQ(p, Vector2(-100, -50));
}

TEST(RectLayout, WorldCornersFollowTheScaledCanvasAndAScreenResize) {
  UIWorld ui;
  auto* scaler = ui.canvas()->AddComponent<CanvasScaler>();
  scaler->SetScaleFactor(2);
  GameObject* go = GameObject::CreateChild("TopRight", ui.canvas()->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetAnchoredPosition({-10, -5});
  rt->SetSizeDelta({100, 50});
  ui.world().Step();
  // At scale 2 the 1280 x 720 screen is 640 x 360 canvas units, with the pivot in the middle.
  EXPECT_EQ(ui.canvas()->GetComponent<RectTransform>()->rect(), Rect(-320, -180, 640, 360));
  auto c = rt->GetWorldCorners();  // bottom left, top left, top right, bottom right
  EXPECT_NEAR(c[2].x, 1280 - 20, 1e-3f);
  EXPECT_NEAR(c[2].y, 720 - 10, 1e-3f);
  // Margin and size both scale: (10 + 100) * 2 = 220 from the right, (5 + 50) * 2 = 110 from the
  // top.
  EXPECT_NEAR(c[0].x, 1280 - 220, 1e-3f);
  EXPECT_NEAR(c[0].y, 720 - 110, 1e-3f);

  RenderWorld::Current().SetScreenSize(800, 600);
  // Applies the new screen size without stepping a frame.
  Canvas::ForceUpdateCanvases();
  c = rt->GetWorldCorners();
  EXPECT_NEAR(c[2].x, 800 - 20, 1e-3f);
  EXPECT_NEAR(c[2].y, 600 - 10, 1e-3f);
}

TEST(CanvasScalerModes, ScaleFactorForScreens) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1920, 1080}), 1);  // constant pixel size, factor 1
  s.SetScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(s.ComputeScaleFactor({300, 200}), 1.5f);
  s.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  s.SetReferenceResolution({800, 600});
  struct Case {
    Vector2 screen;
    float match, expected;
  };
  // 1600 x 300 is twice the reference width and half its height. Match 0.5 blends the two by their
  // logarithms: sqrt(2 * 0.5) = 1, where a plain average would give 1.25. 400 x 600 gives sqrt(0.5
  // * 1) the same way.
  const Case cases[] = {
      {{1600, 1200}, 0, 2},     {{1600, 1200}, 1, 2},  {{1600, 300}, 0, 2}, {{1600, 300}, 1, 0.5f},
      {{1600, 300}, 0.5f, 1},   {{800, 600}, 0.3f, 1}, {{400, 600}, 0.5f, std::sqrt(0.5f)},
  };
  for (const Case& c : cases) {
    s.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

}  // namespace
}  // namespace fp::test
