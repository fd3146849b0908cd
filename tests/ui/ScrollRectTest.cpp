// Scroll views dragged by a finger and scrolled by the wheel: the movement types
// at the edges, inertia after a release, and the normalised position; a view
// shown by a tap stays where its content starts.

#include "tests/ui/UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

// A 300 x 200 view centred at (640, 360) over a 600-high content whose top starts
// at the view's top; vertical scrolling only.
struct ScrollRig {
  explicit ScrollRig(UIWorld& ui, MovementType type, bool inertia) {
    GameObject* view = ui.Box("View", {640, 360}, {300, 200});
    GameObject* content = ui.Box("Content", {0, 0}, {0, 600}, view);
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({0, 0});
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(rt);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(type);
    scroll->SetInertia(inertia);
    scroll->valueChanged().Add(Action<Vector2>::CallbackType::Lambda([this](Vector2 p) { changes.push_back(p.y); }));
    ui.world().Step();
  }
  // A finger pressed at the view's centre and moved by `dy` in two steps.
  void Drag(UIWorld& ui, float dy, bool release = true) {
    ui.Finger(0, {640, 360}, TouchPhase::Began);
    ui.Finger(0, {640, 360 + dy / 2}, TouchPhase::Moved);
    ui.Finger(0, {640, 360 + dy}, TouchPhase::Moved);
    if (release) ui.Finger(0, {640, 360 + dy}, TouchPhase::Ended);
  }
  float y() const { return scroll->verticalNormalizedPosition(); }
  ScrollRect* scroll;
  std::vector<float> changes;
};

}  // namespace

TEST(ScrollViews, ADragMovesTheContentWithTheFinger) {
  UIWorld ui;
  ScrollRig s(ui, MovementType::Elastic, false);
  EXPECT_FLOAT_EQ(s.y(), 1) << "the content's top shows";
  s.Drag(ui, 100);
  EXPECT_NEAR(s.y(), 0.75f, 1e-4f) << "100 of the 400 hidden pixels";
  ui.world().Step(10);
  EXPECT_NEAR(s.y(), 0.75f, 1e-4f) << "no inertia: it stays";
  ASSERT_FALSE(s.changes.empty());
  EXPECT_NEAR(s.changes.back(), 0.75f, 1e-4f);
  EXPECT_EQ(s.scroll->horizontalNormalizedPosition(), 0) << "content as wide as the view";
}

// The finger pulls the content 100 pixels down past its top edge.
TEST(ScrollViews, MovementTypesAtTheEdge) {
  struct Case {
    MovementType type;
    float lo, hi;  // while held
    float settled;
  };
  const Case cases[] = {
      {MovementType::Unrestricted, 1.25f, 1.25f, 1.25f},
      {MovementType::Elastic, 1.05f, 1.15f, 1},  // follows part of the way, springs back
      {MovementType::Clamped, 1, 1, 1},
  };
  for (const Case& k : cases) {
    UIWorld ui;
    ScrollRig s(ui, k.type, false);
    s.Drag(ui, -100, false);
    EXPECT_GE(s.y(), k.lo - 1e-4f) << int(k.type);
    EXPECT_LE(s.y(), k.hi + 1e-4f) << int(k.type);
    ui.Finger(0, {640, 260}, TouchPhase::Ended);
    ui.world().StepSeconds(1);
    EXPECT_NEAR(s.y(), k.settled, 1e-3f) << int(k.type);
  }
}

TEST(ScrollViews, InertiaCarriesAReleasedFlingAndSlowsDown) {
  UIWorld ui;
  ScrollRig s(ui, MovementType::Clamped, true);
  s.Drag(ui, 100);
  float released = s.y();
  float speed = s.scroll->velocity().y;
  EXPECT_GT(speed, 100) << "upward, in view pixels per second";
  ui.world().Step(3);
  EXPECT_LT(s.y(), released) << "still moving up";
  EXPECT_LT(s.scroll->velocity().y, speed) << "slowing";
  ui.world().StepSeconds(4);
  EXPECT_EQ(s.scroll->velocity().y, 0);
  float stopped = s.y();
  ui.world().Step(5);
  EXPECT_EQ(s.y(), stopped);
  EXPECT_GE(stopped, 0) << "clamped at the bottom edge at most";

  // A press stops a moving view.
  s.scroll->SetVelocity({0, 300});
  ui.Finger(1, {640, 360}, TouchPhase::Began);
  EXPECT_EQ(s.scroll->velocity().y, 0);
}

TEST(ScrollViews, NormalisedPositionAndTheWheel) {
  UIWorld ui;
  ScrollRig s(ui, MovementType::Clamped, false);
  s.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(s.y(), 0, 1e-4f);
  EXPECT_NEAR(s.scroll->content()->anchoredPosition().y, 400, 1e-3f) << "the bottom edge on the view's";
  s.scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(s.scroll->content()->anchoredPosition().y, 200, 1e-3f);
  ui.world().Step();
  ASSERT_FALSE(s.changes.empty());
  EXPECT_NEAR(s.changes.back(), 0.5f, 1e-4f);

  s.scroll->SetScrollSensitivity(20);
  ui.Scroll({640, 360}, {0, -1});  // wheel down: further down the content
  EXPECT_NEAR(s.y(), 0.45f, 1e-4f);
  s.scroll->SetVerticalNormalizedPosition(1);
  ui.Scroll({640, 360}, {0, 1});
  EXPECT_FLOAT_EQ(s.y(), 1) << "clamped at the top";
  ui.Scroll({100, 100}, {0, -1});
  EXPECT_FLOAT_EQ(s.y(), 1) << "the wheel outside the view";
}

// A view hidden since it was made and shown by a button (its rects are laid out
// only at the next layout pass, after its first LateUpdate) must not take those
// stale rects for an edge to spring from: with inertia, the spring's speed would
// carry the content away from its start.
TEST(ScrollViews, AViewShownByATapStaysAtItsStart) {
  for (MovementType type : {MovementType::Elastic, MovementType::Clamped}) {
    SCOPED_TRACE(int(type));
    UIWorld ui;
    GameObject* view = ui.Box("View", {640, 360}, {300, 200});
    GameObject* content = ui.Box("Content", {0, 0}, {0, 600}, view);
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0, 1});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(rt);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(type);
    scroll->SetInertia(true);
    view->SetActive(false);
    GameObject* open = ui.Box("Open", {100, 100}, {120, 120});
    // As a list filled when shown: its content is laid out at once, under the view's stale rect.
    open->AddComponent<Button>()->clicked().Add(Callback<>::Lambda([view, rt] {
      view->SetActive(true);
      LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }));
    ui.world().Step();

    ui.Tap({100, 100});
    ASSERT_TRUE(view->activeSelf());
    ui.world().Step(20);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 1e-3f) << "the content's top on the view's";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  }
}

}  // namespace fp::test
