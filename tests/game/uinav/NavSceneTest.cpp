// The helpers as a scene file writes them (tests/data/uinav, scene "Nav"): every
// type found by name, every field read, and each doing its work once loaded.

#include "tests/support/TestWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameTypes.h"
#include "game/uinav/EventSystemTrackHistory.h"
#include "game/uinav/MyDropdown.h"
#include "game/uinav/ScrollRectMoveToSelectedObject.h"
#include "game/uinav/SelectableExplicitNavigateBack.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fp::game::test {

TEST(NavScene, LoadsEveryHelperWithItsFields) {
  // Runs before the scene starts because loading looks its components up by type name.
  RegisterGameTypes();
  // The variable points a runner at the data from any working directory; without it the path is
  // relative to the current one.
  const char* data = std::getenv("FLAGPEAK_TEST_DATA");
  fp::test::WorldOptions o;
  o.contentDir = std::string(data ? data : "tests/data") + "/uinav";
  fp::test::TestWorld world(o);
  fp::AssetDatabase::Install(world.engine());
  fp::EventSystem::Install(world.engine());
  ASSERT_TRUE(world.Start("Nav"));
  EXPECT_EQ(world.log().ErrorCount(), 0);

  auto* left = fp::GameObject::Find("Left")->GetComponent<fp::Button>();
  EXPECT_NE(left->navigation().m_Mode, fp::NavigationMode::Explicit) << "one frame of delay";
  world.Step(2);
  ASSERT_EQ(left->navigation().m_Mode, fp::NavigationMode::Explicit);
  ASSERT_NE(left->navigation().m_SelectOnRight.get(), nullptr);
  EXPECT_EQ(left->navigation().m_SelectOnRight->gameObject()->name(), "Right") << "the inactive one is skipped";

  auto* back = fp::GameObject::Find("Right")->GetComponent<SelectableExplicitNavigateBack>();
  ASSERT_NE(back, nullptr);
  // The scene sets two flags and clears two, so a field left at a shared default would fail here.
  EXPECT_TRUE(back->up && back->left && !back->down && !back->right);
  // Nothing in this test creates the history, so it must come out of loading and running the
  // scene.
  EXPECT_NE(EventSystemTrackHistory::Existing(), nullptr);

  auto* follow = fp::GameObject::Find("List")->GetComponent<ScrollRectMoveToSelectedObject>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->scrollRect(), fp::GameObject::Find("List")->GetComponent<fp::ScrollRect>());

  auto* quality = fp::GameObject::Find("Quality")->GetComponent<MyDropdown>();
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->m_DropdownLayer, "UI");
  quality->Show();
  ASSERT_TRUE(quality->IsExpanded());
  // The order is the scene's own value: a drop-down whose order nobody sets opens at 30000, so 400
  // shows that the field was read.
  EXPECT_EQ(quality->list()->GetComponent<fp::Canvas>()->sortingOrder(), 400);
  EXPECT_TRUE(MyDropdown::anyOpen());
  // Repeated so that errors logged by the steps and by opening the list count too.
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace fp::game::test
