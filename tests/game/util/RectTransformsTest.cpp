// The UI-rectangle helpers of TransformsExtensions on a real canvas layout.
#include "tests/game/util/UtilFixtures.h"

#include "game/util/TransformsExtensions.h"

#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::game;

namespace {

class RectTransformsTest : public ::testing::Test {
protected:
  RectTransformsTest() {
    fp::game::test::RegisterTypes();
    world.AddScene("S");
    world.Start();
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::CreateChild(name, parent->transform());
  }
  fp::test::TestWorld world;
};

}  // namespace

// A rectangle cloned from one panel into another of a different size, place and
// turn stands where the original stands, with its size, and stays there through
// layouts.
TEST_F(RectTransformsTest, CloneInPlaceStandsWhereTheOriginalStandsUnderAnyParent) {
  fp::RenderWorld::Current().SetScreenSize(1280, 720);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto rect = [&](const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 at, Vector2 delta) {
    GameObject* go = Child(parent, name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(aMin, aMax);
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(delta);
    return rt;
  };
  RectTransform* left = rect("Left", canvas, {0, 0}, {0.5f, 1}, {10, 0}, {-40, -40});
  RectTransform* right = rect("Right", canvas, {0.5f, 0.25f}, {1, 0.75f}, {0, 0}, {0, 0});
  right->transform()->SetLocalEulerAngles({0, 0, 30});
  // Stretched between anchors, so its size depends on its parent's.
  RectTransform* item = rect("Item", left->gameObject(), {0.1f, 0.2f}, {0.6f, 0.5f}, {7, -3}, {10, 4});
  item->SetPivot({0.25f, 0.75f});
  rect("Label", item->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto expectSameCorners = [](const RectTransform* a, const RectTransform* b) {
    auto ca = a->GetWorldCorners(), cb = b->GetWorldCorners();
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(ca[i][k], cb[i][k], 1e-3) << "corner " << i << " axis " << k;
  };

  RectTransform* there = TransformsExtensions::CloneInPlace(item, right->transform());
  ASSERT_TRUE(there);
  EXPECT_NE(there, item);
  EXPECT_EQ(there->transform()->parent(), right->transform());
  EXPECT_EQ(there->anchorMin(), item->anchorMin());
  EXPECT_EQ(there->anchorMax(), item->anchorMax());
  EXPECT_EQ(there->pivot(), item->pivot());
  EXPECT_TRUE(there->transform()->Find("Label")) << "the copy has the original's children";
  // Under the turned panel it is turned with it: the same pivot and size.
  auto expectSamePlaceAndSize = [&] {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(there->transform()->position()[k], item->transform()->position()[k], 1e-3);
    EXPECT_NEAR(there->rect().width, item->rect().width, 1e-3);
    EXPECT_NEAR(there->rect().height, item->rect().height, 1e-3);
  };
  expectSamePlaceAndSize();
  Canvas::ForceUpdateCanvases();
  expectSamePlaceAndSize();

  // Without a parent: beside the original, where it stands this frame (moved
  // since the last layout).
  item->SetAnchoredPosition({-20, 15});
  RectTransform* beside = TransformsExtensions::CloneInPlace(item);
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->transform()->parent(), left->transform());
  Canvas::ForceUpdateCanvases();
  expectSameCorners(beside, item);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(beside->anchoredPosition()[k], item->anchoredPosition()[k], 1e-3);
    EXPECT_NEAR(beside->sizeDelta()[k], item->sizeDelta()[k], 1e-3);
  }

  EXPECT_EQ(TransformsExtensions::CloneInPlace(nullptr), nullptr);
}

TEST_F(RectTransformsTest, GetRectTransformOnlyOnUIRectangles) {
  GameObject* ui = GameObject::Create("UI");
  auto* rt = ui->AddComponent<RectTransform>();
  auto* canvas = ui->AddComponent<Canvas>();
  EXPECT_EQ(TransformsExtensions::GetRectTransform(canvas), rt);
  EXPECT_EQ(TransformsExtensions::GetRectTransform(ui->transform()), rt);
  EXPECT_EQ(TransformsExtensions::GetRectTransform(GameObject::Create("Plain")->transform()), nullptr);
  EXPECT_EQ(TransformsExtensions::GetRectTransform(nullptr), nullptr);
}
