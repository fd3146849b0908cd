// The game's drop-down: its open list above everything and in the open set, the
// drop-down out of the focus order while open, a blocker that is no control, and
// the set's handles when a drop-down is destroyed open.

#include "tests/game/uinav/NavRig.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/uinav/MyDropdown.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

using fp::test::UIWorld;

// A 160 x 30 drop-down at (x, 600) whose template (150 high, one 30-high item)
// hangs below it.
MyDropdown* MakeDropdown(UIWorld& ui, const std::string& name, float x, std::vector<std::string> options) {
  fp::GameObject* go = ui.Box(name, {x, 600}, {160, 30});
  fp::GameObject* caption = fp::GameObject::CreateChild("Caption", go->transform());
  caption->AddComponent<fp::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* captionText = caption->AddComponent<fp::Text>();
  fp::GameObject* tmpl = ui.Box("Template", {0, 0}, {0, 150}, go);
  auto* trt = tmpl->GetComponent<fp::RectTransform>();
  trt->SetAnchors({0, 0}, {1, 0});
  trt->SetPivot({0.5f, 1});
  fp::GameObject* content = ui.Box("Content", {0, 0}, {0, 30}, tmpl);
  auto* crt = content->GetComponent<fp::RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  fp::GameObject* item = ui.Box("Item", {0, -15}, {0, 30}, content);
  item->GetComponent<fp::RectTransform>()->SetAnchors({0, 1}, {1, 1});
  item->AddComponent<fp::ui::Toggle>();
  fp::GameObject* label = fp::GameObject::CreateChild("Item Label", item->transform());
  label->AddComponent<fp::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* labelText = label->AddComponent<fp::Text>();
  tmpl->SetActive(false);
  auto* d = go->AddComponent<MyDropdown>();
  d->SetTemplate(trt);
  d->SetCaptionText(captionText);
  d->SetItemText(labelText);
  d->AddOptions(options);
  ui.world().Step();
  return d;
}

size_t OpenCount() { return MyDropdown::dropdownInstances().size(); }

}  // namespace

TEST(MyDropdown, AnOpenListIsOnTopInTheSetAndTheDropdownOutOfTheFocusOrder) {
  UIWorld ui;
  MyDropdown* d = MakeDropdown(ui, "Quality", 300, {"Low", "High"});
  fp::Button* other = MakeButton(ui, "Other", {600, 600});
  ui.world().Step();
  other->Select();
  ui.Keys({-1, 0});
  ASSERT_EQ(FocusName(ui), "Quality") << "closed: it takes the focus";
  EXPECT_FALSE(MyDropdown::anyOpen());
  ui.Tap({300, 600});
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_TRUE(MyDropdown::anyOpen());
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(MyDropdown::dropdownInstances()[0], d->list());
  fp::Canvas* listCanvas = d->list()->GetComponent<fp::Canvas>();
  ASSERT_NE(listCanvas, nullptr);
  EXPECT_EQ(listCanvas->sortingOrder(), 30000);
  EXPECT_TRUE(listCanvas->overrideSorting());

  // The drop-down cannot be focused while its list is open: a move from a control
  // beside it, which lands on it when it is closed, goes to the list instead.
  EXPECT_FALSE(d->IsInteractable());
  other->Select();
  ui.Keys({-1, 0});
  EXPECT_EQ(FocusName(ui), "Item 0: Low");

  // The blocker: no selectable at all, and a tap on it closes the list.
  fp::GameObject* blocker = d->blocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->GetComponent<fp::Selectable>(), nullptr);
  EXPECT_NE(blocker->GetComponent<MyDropdown::Blocker>(), nullptr);
  EXPECT_EQ(blocker->GetComponent<fp::Canvas>()->sortingOrder(), 29999) << "just below the list";
  ui.Tap({1000, 100});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_FALSE(MyDropdown::anyOpen());
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_TRUE(d->IsInteractable()) << "interactable again";
  EXPECT_EQ(FocusName(ui), "Quality");
  EXPECT_EQ(d->value(), 0);
}

TEST(MyDropdown, ItsOwnOrderAndChoosingAnItemCloses) {
  UIWorld ui;
  MyDropdown* d = MakeDropdown(ui, "Quality", 300, {"Low", "High"});
  d->m_DropdownOrder = 500;
  d->Show();
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_EQ(d->list()->GetComponent<fp::Canvas>()->sortingOrder(), 500);
  EXPECT_EQ(d->blocker()->GetComponent<fp::Canvas>()->sortingOrder(), 499);
  ui.Tap({300, 585 - 45});  // the second item
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 1);
  EXPECT_FALSE(MyDropdown::anyOpen());
  EXPECT_TRUE(d->IsInteractable());
}

TEST(MyDropdown, AnUnknownSortingLayerIsReported) {
  UIWorld ui;
  MyDropdown* d = MakeDropdown(ui, "Quality", 300, {"Low"});
  d->m_DropdownLayer = "Popups";
  d->Show();
  EXPECT_TRUE(d->IsExpanded());
  EXPECT_EQ(ui.world().log().Count("MyDropdown \"Quality\": sorting layer \"Popups\" does not exist for canvases"), 1);
}

TEST(MyDropdown, ADropdownDestroyedOpenLeavesNothingBehind) {
  UIWorld ui;
  MyDropdown* a = MakeDropdown(ui, "A", 300, {"1", "2"});
  MyDropdown* b = MakeDropdown(ui, "B", 800, {"3", "4"});
  a->Show();
  b->Show();
  EXPECT_EQ(OpenCount(), 2u);
  fp::Object::Destroy(a->gameObject());
  ui.world().Step();
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_TRUE(MyDropdown::anyOpen());
  b->list()->SetActive(false);
  EXPECT_FALSE(MyDropdown::anyOpen()) << "an inactive list is not open";
  b->list()->SetActive(true);
  fp::GameObject* bObject = b->gameObject();
  bObject->SetActive(false);  // closes with its object
  EXPECT_FALSE(MyDropdown::anyOpen());
  fp::Object::Destroy(bObject);
  ui.world().Step();
  EXPECT_EQ(OpenCount(), 0u);
}

}  // namespace fp::game::test
