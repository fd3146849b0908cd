// The widgets as a scene file writes them (tests/data/ui, scene "Widgets"): every
// field read by name, references between them resolved, and the layout run on the
// loaded menu.

#include "tests/support/TestWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fp::test {
namespace {

WorldOptions Options() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  WorldOptions o;
  o.contentDir = std::string(d ? d : "tests/data") + "/ui";
  return o;
}

template <class T>
T* Only() {
  std::vector<T*> all = FindObjectsOfType<T>(true);
  return all.size() == 1 ? all[0] : nullptr;
}

Vector2 Size(const char* name) {
  Rect r = GameObject::Find(name)->GetComponent<RectTransform>()->rect();
  return {r.width, r.height};
}

}  // namespace

TEST(WidgetScene, LoadsAndLaysOutTheMenu) {
  TestWorld world(Options());
  AssetDatabase::Install(world.engine());
  EventSystem::Install(world.engine());
  ASSERT_TRUE(world.Start("Widgets"));
  world.Step();
  EXPECT_EQ(world.log().ErrorCount(), 0);

  auto* toggle = Only<ui::Toggle>();  // the dropdown's item template is inactive but counted
  auto* slider = Only<Slider>();
  auto* scroll = Only<ScrollRect>();
  auto* dropdown = Only<Dropdown>();
  ASSERT_TRUE(slider && scroll && dropdown);
  EXPECT_EQ(toggle, nullptr) << "two toggles: the sound switch and the drop-down's item";
  ui::Toggle* sound = GameObject::Find("Sound")->GetComponent<ui::Toggle>();
  EXPECT_FALSE(sound->isOn());
  EXPECT_EQ(sound->group(), Only<ToggleGroup>());
  EXPECT_EQ(sound->navigation().m_Mode, NavigationMode::Explicit);
  EXPECT_EQ(sound->FindSelectableOnDown(), slider);
  EXPECT_EQ(slider->direction(), SliderDirection::RightToLeft);
  EXPECT_FLOAT_EQ(slider->value(), 8) << "7.6 as a whole number";
  EXPECT_EQ(slider->navigation().m_Mode, NavigationMode::Vertical);
  EXPECT_EQ(scroll->movementType(), MovementType::Clamped);
  EXPECT_FLOAT_EQ(scroll->scrollSensitivity(), 30);
  EXPECT_EQ(scroll->content()->gameObject()->name(), "Grid");
  EXPECT_EQ(Only<GridLayoutGroup>()->constraint(), GridConstraint::FixedColumnCount);
  EXPECT_EQ(dropdown->options().size(), 3u);
  EXPECT_EQ(dropdown->captionText()->text(), "Medium");

  // Padding 8 + 8, four entries (the picture ignores layout; the template is
  // inactive) and three gaps of 6.
  EXPECT_EQ(Size("Menu"), Vector2(300, 16 + 40 + 30 + 100 + 30 + 3 * 6));
  EXPECT_EQ(Size("Sound"), Vector2(280, 40));
  EXPECT_EQ(Size("Grid"), Vector2(280, 2 * 40 + 10)) << "five cells in rows of four";
  EXPECT_EQ(Size("Picture"), Vector2(280, 140));
  // 8 of 20 from the right of the 260-wide fill area.
  EXPECT_NEAR(Size("Fill").x, 104, 1e-3f);
  auto fill = GameObject::Find("Fill")->GetComponent<RectTransform>()->GetWorldCorners();
  auto area = GameObject::Find("Fill Area")->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(fill[2].x, area[2].x, 1e-3f);
}

}  // namespace fp::test
