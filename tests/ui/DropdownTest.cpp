// Drop-downs opened, chosen from and closed by taps and keys, a broken template,
// and a derived drop-down that takes over the list and blocker hooks.

#include "tests/ui/UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace fp::test {

// Records its hooks and, like a game's drop-down might, swaps the blocker's button
// for a plain click handler.
class HookedDropdown : public Dropdown {
  FP_OBJECT(HookedDropdown, Dropdown)
public:
  // One shared list for all four hooks, so a test can check their order across an open and a
  // close.
  std::vector<std::string> calls;

protected:
  GameObject* CreateDropdownList(GameObject* t) override {
    calls.push_back("create-list");
    return Dropdown::CreateDropdownList(t);
  }
  void DestroyDropdownList(GameObject* l) override {
    calls.push_back("destroy-list");
    Dropdown::DestroyDropdownList(l);
  }
  // The base class builds the whole blocker first; only its Button is then removed.
  // DestroyImmediate takes it away before the blocker is returned, so no click can reach it in
  // between.
  GameObject* CreateBlocker(Canvas* root) override {
    calls.push_back("create-blocker");
    GameObject* b = Dropdown::CreateBlocker(root);
    Object::DestroyImmediate(b->GetComponent<Button>());
    return b;
  }
  void DestroyBlocker(GameObject* b) override {
    calls.push_back("destroy-blocker");
    Dropdown::DestroyBlocker(b);
  }
};

namespace {

// A 160 x 30 drop-down at (300, 600); its template hangs below it, 150 high, with
// one 30-high item (a toggle and its label).
template <class D = Dropdown>
D* MakeDropdown(UIWorld& ui, std::vector<std::string> options, bool withToggle = true) {
  GameObject* go = ui.Box("Choice", {300, 600}, {160, 30});
  GameObject* caption = GameObject::CreateChild("Caption", go->transform());
  // Anchors on the parent's opposite corners with a zero size delta make the caption fill the
  // drop-down.
  caption->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  caption->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  auto* captionText = caption->AddComponent<Text>();

  GameObject* tmpl = ui.Box("Template", {0, 0}, {0, 150}, go);
  auto* trt = tmpl->GetComponent<RectTransform>();
  // Anchored along the drop-down's bottom edge with the pivot at its own top, the template hangs
  // down from y 585, which is 600 less half the height of 30.
  trt->SetAnchors({0, 0}, {1, 0});
  trt->SetPivot({0.5f, 1});
  GameObject* content = ui.Box("Content", {0, 0}, {0, 30}, tmpl);
  auto* crt = content->GetComponent<RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  // The item's centre lies 15 below the content's top edge, so a 30-high row starts exactly at
  // that edge. ItemY relies on the same 15.
  GameObject* item = ui.Box("Item", {0, -15}, {0, 30}, content);
  item->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
  // The toggle is what makes this object count as the template's item; leaving it out gives the
  // broken template of ATemplateWithoutAnItemIsReported.
  if (withToggle) item->AddComponent<ui::Toggle>();
  GameObject* label = GameObject::CreateChild("Item Label", item->transform());
  label->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  label->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  auto* labelText = label->AddComponent<Text>();
  // The template is hidden once it is complete, so it neither shows nor takes taps itself; the
  // list that opens is a separate object.
  tmpl->SetActive(false);

  auto* d = go->AddComponent<D>();
  d->SetTemplate(trt);
  d->SetCaptionText(captionText);
  d->SetItemText(labelText);
  d->AddOptions(options);
  ui.world().Step();
  return d;
}

// The list's items (not the hidden template item), in order.
std::vector<DropdownItem*> Items(Dropdown* d) {
  std::vector<DropdownItem*> out;
  // A closed drop-down has no list, and the result is then empty rather than an error.
  if (GameObject* l = d->list())
    for (DropdownItem* i : l->GetComponentsInChildren<DropdownItem>())
      if (i->gameObject()->activeSelf()) out.push_back(i);
  return out;
}

// Screen y of item i's centre: the list hangs from the drop-down's bottom edge (585).
float ItemY(int i) { return 585 - 15 - 30.0f * float(i); }

}  // namespace

TEST(Dropdowns, ATapOpensTheListAndATapOnAnItemChoosesIt) {
  UIWorld ui;
  Dropdown* d = MakeDropdown(ui, {"Low", "Medium", "High"});
  std::vector<int> seen;
  // Records each value reported, so the test can tell one notification from several or from none.
  d->valueChanged().Add(Action<int>::CallbackType::Lambda([&seen](int v) { seen.push_back(v); }));
  EXPECT_EQ(d->captionText()->text(), "Low");

  ui.Tap({300, 600});
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_EQ(d->list()->name(), "Dropdown List");
  std::vector<DropdownItem*> items = Items(d);
  ASSERT_EQ(items.size(), 3u);
  std::vector<std::string> labels;
  for (DropdownItem* i : items) labels.push_back(i->text()->text());
  EXPECT_EQ(labels, (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_TRUE(items[0]->toggle()->isOn());
  EXPECT_FALSE(items[1]->toggle()->isOn());
  EXPECT_EQ(ui.events().currentSelectedGameObject(), items[0]->gameObject()) << "the current option has the focus";
  // Three rows of 30 make 90, less than the template's 150, so the list shrinks.
  EXPECT_NEAR(d->list()->GetComponent<RectTransform>()->rect().height, 90, 1e-3f) << "shrunk to its three items";
  Canvas* listCanvas = d->list()->GetComponent<Canvas>();
  ASSERT_NE(listCanvas, nullptr);
  EXPECT_EQ(listCanvas->sortingOrder(), Dropdown::kListSortingOrder);
  ASSERT_NE(d->blocker(), nullptr);
  // The blocker sorts one below the list: it catches taps everywhere else, while the items above
  // it can still be hit.
  EXPECT_EQ(d->blocker()->GetComponent<Canvas>()->sortingOrder(), Dropdown::kListSortingOrder - 1);

  // ItemY(2) is 585 - 15 - 60 = 510, the centre of the third row.
  ui.Tap({300, ItemY(2)});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(d->captionText()->text(), "High");
  // Exactly one entry: opening the list reports nothing, and the choice is reported once.
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_EQ(ui.events().currentSelectedGameObject(), d->gameObject()) << "the focus goes back";
  ui.world().Step();  // the list and the blocker are gone at the frame's end
  EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
  EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
}

TEST(Dropdowns, TheBlockerAndCancelCloseWithoutChoosing) {
  UIWorld ui;
  // Seven rows would need 210, more than the template's 150, so here the list keeps the template's
  // height.
  Dropdown* d = MakeDropdown(ui, {"A", "B", "C", "D", "E", "F", "G"});
  ui.Tap({300, 600});
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_EQ(Items(d).size(), 7u);
  EXPECT_NEAR(d->list()->GetComponent<RectTransform>()->rect().height, 150, 1e-3f) << "the template's height";
  ui.Tap({1000, 100});  // anywhere else: the blocker
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 0);

  // Lets the frame end, so the closed list and its blocker are gone before the drop-down is opened
  // again.
  ui.world().Step();
  ui.Keys({0, 0}, true);  // submit on the focused drop-down opens it
  ASSERT_TRUE(d->IsExpanded());
  // The items are fetched anew, because those of the first list went with it.
  std::vector<DropdownItem*> items = Items(d);
  ui.Keys({0, -1});
  EXPECT_EQ(ui.events().currentSelectedGameObject(), items[1]->gameObject());
  // The first step up returns from the second item to the first. The next step up and the step to
  // the right have nowhere to go, so the focus must stay on that first item.
  ui.Keys({0, 1});
  ui.Keys({0, 1});
  ui.Keys({1, 0});
  EXPECT_EQ(ui.events().currentSelectedGameObject(), items[0]->gameObject()) << "no way out of the list";
  ui.Keys({0, 0}, false, true);  // cancel on the focused item
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 0);

  // With the list closed again, the tap that opened it at the start must now do nothing.
  d->SetInteractable(false);
  ui.Tap({300, 600});
  EXPECT_FALSE(d->IsExpanded());
}

TEST(Dropdowns, ValueIsClampedToTheOptions) {
  UIWorld ui;
  Dropdown* d = MakeDropdown(ui, {"A", "B"});
  // Two options allow the values 0 and 1, so 5 becomes 1 and, below, -1 becomes 0.
  d->SetValue(5);
  EXPECT_EQ(d->value(), 1);
  d->SetValue(-1);
  EXPECT_EQ(d->value(), 0);
  // With no options left there is no text to show, so the caption must be emptied and not keep its
  // last label.
  d->ClearOptions();
  EXPECT_EQ(d->captionText()->text(), "");
}

TEST(Dropdowns, ATemplateWithoutAnItemIsReported) {
  UIWorld ui;
  Dropdown* d = MakeDropdown(ui, {"A"}, false);
  ui.Tap({300, 600});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(ui.world().log().Count("Dropdown \"Choice\": template \"Template\" has no item"), 1);
  // A failed opening must not leave a blocker behind, since it would swallow the taps meant for
  // the rest of the screen.
  EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
}

TEST(Dropdowns, ADerivedDropdownTakesOverTheHooks) {
  UIWorld ui;
  auto* d = MakeDropdown<HookedDropdown>(ui, {"A", "B"});
  ui.Tap({300, 600});
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_EQ(d->blocker()->GetComponent<Button>(), nullptr);
  ui.Tap({1000, 100});
  EXPECT_TRUE(d->IsExpanded()) << "the blocker without its button no longer closes the list";
  // The list sorts above the blocker, so its second row, at y 540, still takes the tap even though
  // the blocker is no longer able to close anything.
  ui.Tap({300, ItemY(1)});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 1);
  // The blocker is made after the list and destroyed after it. Each hook runs once, so the tap on
  // the blocker called none of them.
  EXPECT_EQ(d->calls, (std::vector<std::string>{"create-list", "create-blocker", "destroy-list", "destroy-blocker"}));
}

}  // namespace fp::test
