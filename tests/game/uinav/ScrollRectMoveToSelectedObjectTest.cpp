// A vertical list that scrolls to the focused entry: just far enough to show an
// entry below or above the view, not at all for one in view, nothing for a list
// that fits its view; once per new focus from the update-selected event, and from
// the focus history when asked to.

#include "tests/game/uinav/NavRig.h"

#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/uinav/EventSystemTrackHistory.h"
#include "game/uinav/ScrollRectMoveToSelectedObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game::test {
namespace {

using fp::test::UIWorld;

// A 300 x 200 view centred at (640, 360) (screen y 260 to 460) over a content of
// `count` entries 30 high, stacked down from the view's top edge; the content is
// as high as the entries unless `height` says otherwise.
struct ListRig {
  ListRig(UIWorld& ui, int count, float height = -1) {
    fp::GameObject* view = ui.Box("View", {640, 360}, {300, 200});
    fp::GameObject* content = ui.Box("Content", {0, 0}, {0, height < 0 ? 30.0f * float(count) : height}, view);
    auto* rt = content->GetComponent<fp::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    for (int i = 0; i < count; ++i) {
      fp::GameObject* e = ui.Box("Entry " + std::to_string(i), {0, -15 - 30.0f * float(i)}, {0, 30}, content);
      e->GetComponent<fp::RectTransform>()->SetAnchors({0, 1}, {1, 1});
      e->AddComponent<fp::Button>();
      entries.push_back(e);
    }
    scroll = view->AddComponent<fp::ScrollRect>();
    scroll->SetContent(rt);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(fp::MovementType::Clamped);
    scroll->SetInertia(false);
    follow = view->AddComponent<ScrollRectMoveToSelectedObject>();
    ui.world().Step();
  }
  // Screen y of an entry's bottom and top edges.
  std::pair<float, float> Edges(int i) const {
    auto c = entries[size_t(i)]->GetComponent<fp::RectTransform>()->GetWorldCorners();
    return {std::min(c[0].y, c[1].y), std::max(c[0].y, c[1].y)};
  }
  float y() const { return scroll->verticalNormalizedPosition(); }

  std::vector<fp::GameObject*> entries;
  fp::ScrollRect* scroll;
  ScrollRectMoveToSelectedObject* follow;
};

// What the input module sends each frame: update-selected from the focused
// object up to the first parent that handles it.
void SendUpdateSelected(UIWorld& ui) {
  fp::BaseEventData data(&ui.events());
  fp::ExecuteEvents::ExecuteHierarchy(ui.events().currentSelectedGameObject(), data,
                                      &fp::IUpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
}

}  // namespace

TEST(ScrollRectMoveToSelectedObject, ScrollsJustFarEnoughToShowTheEntry) {
  UIWorld ui;
  ListRig list(ui, 20);  // 600 high in a 200-high view
  ASSERT_NEAR(list.y(), 1, 1e-4f) << "starts at the top";

  list.follow->ScrollTo(list.entries[3]);  // screen 340..370: in view
  EXPECT_NEAR(list.y(), 1, 1e-4f);

  list.follow->ScrollTo(list.entries[10]);  // below the view
  EXPECT_NEAR(list.y(), (600 - 330) / 400.0f, 1e-4f);
  ui.world().Step();
  EXPECT_NEAR(list.Edges(10).first, 260, 0.01f) << "its bottom edge on the view's bottom edge";

  list.follow->ScrollTo(list.entries[9]);  // in view now
  EXPECT_NEAR(list.y(), (600 - 330) / 400.0f, 1e-4f);

  list.follow->ScrollTo(list.entries[2]);  // above the view
  ui.world().Step();
  EXPECT_NEAR(list.Edges(2).second, 460, 0.01f) << "its top edge on the view's top edge";

  list.follow->ScrollTo(list.entries[19]);
  EXPECT_NEAR(list.y(), 0, 1e-4f);

  ScrollRectMoveToSelectedObject::SCROLL_MARGIN = 0.5f;
  list.follow->ScrollTo(list.entries[2]);  // top at -60, and half an entry more
  ScrollRectMoveToSelectedObject::SCROLL_MARGIN = 0;
  EXPECT_NEAR(list.y(), (600 - 60 + 15 - 200) / 400.0f, 1e-4f);

  list.follow->ScrollTo(list.scroll->content()->gameObject());  // not inside the content
  list.follow->ScrollTo(ui.canvas());
  EXPECT_NEAR(list.y(), (600 - 60 + 15 - 200) / 400.0f, 1e-4f);
  list.follow->SetEnabled(false);
  list.follow->ScrollTo(list.entries[19]);
  EXPECT_NEAR(list.y(), (600 - 60 + 15 - 200) / 400.0f, 1e-4f) << "disabled: stays";
}

TEST(ScrollRectMoveToSelectedObject, AContentThatFitsItsViewNeverMoves) {
  // Contents 150, 200 (the view's height) and 100 high; in the last two the
  // entries run past the content's bottom, as when a list is filled before its
  // layout has grown the content, so some are "out of view" to the formula.
  const std::pair<int, float> cases[] = {{5, -1}, {8, 200}, {5, 100}};
  for (auto [count, height] : cases) {
    UIWorld ui;
    ListRig list(ui, count, height);
    // Twice as wide as the view and scrolled half way across: a scroll to an entry
    // would also put it back to the left edge.
    fp::RectTransform* content = list.scroll->content();
    content->SetSizeDelta({300, content->sizeDelta().y});
    list.scroll->SetHorizontal(true);
    ui.world().Step();
    list.scroll->SetHorizontalNormalizedPosition(0.5f);
    fp::Vector2 before = content->anchoredPosition();
    for (fp::GameObject* e : list.entries) list.follow->ScrollTo(e);
    EXPECT_EQ(content->anchoredPosition(), before) << count << " entries in " << height;
    EXPECT_NEAR(list.scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_FALSE(std::isnan(list.y()));
  }
}

TEST(ScrollRectMoveToSelectedObject, FollowsTheUpdateSelectedEventOncePerNewFocus) {
  UIWorld ui;
  ListRig list(ui, 20);
  list.entries[10]->GetComponent<fp::Button>()->Select();
  SendUpdateSelected(ui);
  EXPECT_NEAR(list.y(), 270 / 400.0f, 1e-4f);
  EXPECT_EQ(list.follow->selectedGameobject(), list.entries[10]);
  list.scroll->SetVerticalNormalizedPosition(1);  // the player drags back up
  SendUpdateSelected(ui);
  EXPECT_NEAR(list.y(), 1, 1e-4f) << "the same focus again: left where the player put it";
  list.entries[12]->GetComponent<fp::Button>()->Select();
  SendUpdateSelected(ui);
  EXPECT_NEAR(list.y(), (600 - 390) / 400.0f, 1e-4f);

  // Re-enabling forgets the last one: the same focus scrolls again.
  list.scroll->SetVerticalNormalizedPosition(1);
  list.follow->SetEnabled(false);
  list.follow->SetEnabled(true);
  SendUpdateSelected(ui);
  EXPECT_NEAR(list.y(), (600 - 390) / 400.0f, 1e-4f);
}

TEST(ScrollRectMoveToSelectedObject, FollowsTheHistoryWhenNotOnlyTheInputModule) {
  UIWorld ui;
  ListRig list(ui, 20);
  list.follow->SetOnlyInputModule(false);
  list.entries[10]->GetComponent<fp::Button>()->Select();
  SendUpdateSelected(ui);
  EXPECT_NEAR(list.y(), 1, 1e-4f) << "the module's event is ignored";
  ui.world().Step();  // the history sees the new focus
  EXPECT_NEAR(list.y(), 270 / 400.0f, 1e-4f);
  list.follow->SetOnlyInputModule(true);
  list.entries[19]->GetComponent<fp::Button>()->Select();
  ui.world().Step();
  EXPECT_NEAR(list.y(), 270 / 400.0f, 1e-4f) << "unsubscribed from the history";
}

}  // namespace fp::game::test
