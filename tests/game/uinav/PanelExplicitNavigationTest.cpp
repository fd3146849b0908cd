// Explicit navigation computed for a panel's controls: neighbours in a row, what
// happens to a direction with no neighbour, ties and candidates on the edge line,
// the edge point, the delayed run on enable and the start highlight hand-off.

#include "tests/game/uinav/NavRig.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/uinav/PanelExplicitNavigation.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

using fp::test::UIWorld;

// An empty handle prints as a dash, so a missing target still keeps its place in the four-word
// string that Targets builds.
std::string Name(const fp::Ref<fp::Selectable>& s) { return s.get() ? s->gameObject()->name() : "-"; }

// "left right up down" targets of a control.
std::string Targets(const fp::Selectable* s) {
  const fp::Navigation& n = s->navigation();
  return Name(n.m_SelectOnLeft) + " " + Name(n.m_SelectOnRight) + " " + Name(n.m_SelectOnUp) + " " +
         Name(n.m_SelectOnDown);
}

// Restores the process-wide hand-off after a test installs one.
struct HighlightGuard {
  // An empty function uninstalls the hand-off. Doing it in a destructor covers a test that returns
  // early on a failed assertion, which would otherwise leave later tests a callback that refers to
  // dead locals.
  ~HighlightGuard() { PanelExplicitNavigation::SetStartHighlight({}); }
};

}  // namespace

TEST(PanelExplicitNavigation, ThreeInARowAndDirectionsWithoutNeighbour) {
  // Each setting gets a fresh world, because one pass rewrites the very targets that the other
  // setting has to start from.
  for (bool overrideAnyway : {false, true}) {
    UIWorld ui;
    fp::GameObject* panel = MakePanel(ui);
    fp::Button* l = MakeButton(ui, "L", {300, 360}, panel);
    fp::Button* m = MakeButton(ui, "M", {500, 360}, panel);
    fp::Button* r = MakeButton(ui, "R", {700, 360}, panel);
    fp::Button* outside = MakeButton(ui, "Outside", {300, 100});  // not a child of the panel
    // L begins with targets to the left and up, where the panel holds no neighbour for it. Whether
    // they survive the pass is the difference between the two settings: kept without the override,
    // cleared with it.
    fp::Navigation old;
    old.m_Mode = fp::NavigationMode::Automatic;
    old.m_SelectOnLeft = outside;
    old.m_SelectOnUp = outside;
    l->SetNavigation(old);
    auto* nav = panel->AddComponent<PanelExplicitNavigation>();
    nav->m_FristSelectedByDefault = false;
    nav->m_OverrideAnyway = overrideAnyway;
    ui.world().Step();  // lays the rects out

    nav->ReassignNavigation();
    for (fp::Button* b : {l, m, r}) EXPECT_EQ(b->navigation().m_Mode, fp::NavigationMode::Explicit);
    EXPECT_EQ(Targets(m), "L R - -");
    // L and M both lie to the left of R, and the nearer one wins.
    EXPECT_EQ(Targets(r), "M - - -");
    EXPECT_EQ(Targets(l), overrideAnyway ? "- M - -" : "Outside M Outside -") << "override " << overrideAnyway;

    // The explicit targets are what moves follow.
    m->Select();
    ui.Keys({-1, 0});
    EXPECT_EQ(FocusName(ui), "L");
    ui.Keys({-1, 0});
    // With its old left target cleared, L has nowhere to send the move, so the focus stays put.
    EXPECT_EQ(FocusName(ui), overrideAnyway ? "L" : "Outside");
  }
}

TEST(PanelExplicitNavigation, ScoresFavourCloseAndStraightAheadTiesKeepTheEarlierAndTheEdgeLineIsBehind) {
  UIWorld ui;
  fp::GameObject* panel = MakePanel(ui);
  fp::Button* from = MakeButton(ui, "From", {200, 360}, panel);  // right edge at x 250
  // Seen from the middle of From's right edge at (250, 360), the centres of Above and Below lie at
  // (150, 50) and (150, -50), and Far's at (650, 0). The first two mirror each other, so only
  // their order in the candidate list can separate them.
  fp::Button* above = MakeButton(ui, "Above", {400, 410}, panel);
  fp::Button* below = MakeButton(ui, "Below", {400, 310}, panel);  // mirror of Above: the same score
  fp::Button* onEdge = MakeButton(ui, "OnEdge", {250, 600}, panel);  // dot product 0 to the right
  fp::Button* far = MakeButton(ui, "Far", {900, 360}, panel);       // straight ahead but far
  ui.world().Step();

  const Vector3 right{1, 0, 0};
  using Nav = PanelExplicitNavigation;
  auto name = [](fp::Selectable* s) { return s ? s->gameObject()->name() : std::string("-"); };
  EXPECT_EQ(name(Nav::FindSelectable(from, {from, above, below, far}, right)), "Above");
  EXPECT_EQ(name(Nav::FindSelectable(from, {from, below, above, far}, right)), "Below") << "the earlier of a tie";
  // From is in the list as well, so the dash also shows that a control is not offered as its own
  // neighbour.
  EXPECT_EQ(name(Nav::FindSelectable(from, {from, onEdge}, right)), "-") << "on the edge line is not ahead";
  // For a move up, the starting point becomes the middle of From's top edge, (200, 375). The same
  // button's centre then lies at (50, 225), clearly ahead.
  EXPECT_EQ(name(Nav::FindSelectable(from, {from, onEdge}, {0, 1, 0})), "OnEdge");
  EXPECT_EQ(name(Nav::FindSelectable(from, {from, far}, right)), "Far");
  above->SetInteractable(false);
  EXPECT_EQ(name(Nav::FindSelectable(from, {from, above, below, far}, right)), "Below") << "not interactable";
  EXPECT_EQ(name(Nav::FindSelectable(from, {}, right)), "-");
}

TEST(PanelExplicitNavigation, TheEdgePointOfARect) {
  UIWorld ui;
  auto* rt = ui.Box("R", {0, 0}, {200, 100})->GetComponent<fp::RectTransform>();
  rt->SetPivot({0, 0});  // rect (0, 0, 200, 100): centre (100, 50)
  ui.world().Step();
  struct Case {
    Vector2 dir;
    Vector3 point;
  };
  // The expected points come from scaling the direction until its larger component is 1 and then
  // going that fraction of the half size (100, 50) from the centre. For (2, 1) this gives (1,
  // 0.5), hence (100 + 100, 50 + 25) = (200, 75). The zero direction cannot be scaled and stays at
  // the centre.
  const Case cases[] = {
      {{1, 0}, {200, 50, 0}}, {{-3, 0}, {0, 50, 0}},   {{0, 1}, {100, 100, 0}},
      {{2, 1}, {200, 75, 0}}, {{0.5f, -0.5f}, {200, 0, 0}}, {{0, 0}, {100, 50, 0}},
  };
  for (const Case& k : cases) {
    Vector3 p = PanelExplicitNavigation::GetPointOnRectEdge(rt, k.dir);
    EXPECT_NEAR(p.x, k.point.x, 1e-4f) << k.dir.x << "," << k.dir.y;
    EXPECT_NEAR(p.y, k.point.y, 1e-4f) << k.dir.x << "," << k.dir.y;
  }
  Vector3 none = PanelExplicitNavigation::GetPointOnRectEdge(nullptr, {1, 0});
  EXPECT_EQ(none, Vector3(0, 0, 0));
}

TEST(PanelExplicitNavigation, ARotatedPanelNavigatesInItsOwnAxes) {
  UIWorld ui;
  fp::GameObject* panel = MakePanel(ui);
  fp::Button* a = MakeButton(ui, "A", {500, 360}, panel);
  MakeButton(ui, "B", {700, 360}, panel);  // to the right on screen
  ui.world().Step();
  // Turned half a turn: the panel's "left" points to the right of the screen.
  a->transform()->SetLocalRotation(glm::angleAxis(glm::pi<float>(), Vector3(0, 0, 1)));
  auto* nav = panel->AddComponent<PanelExplicitNavigation>();
  nav->m_FristSelectedByDefault = false;
  nav->ReassignNavigation();
  // The rotation sits on control A itself, so A's own left axis points at B, 200 pixels to the
  // right on screen. Nothing lies on the other side, so its right target stays empty.
  EXPECT_EQ(Targets(a), "B - - -");
}

TEST(PanelExplicitNavigation, RecomputesOnEnableAfterTheDelay) {
  // A delay of 0 has to do its work inside the activation, before a single step; a delay of 2
  // needs exactly two steps.
  for (int delay : {0, 2}) {
    UIWorld ui;
    fp::GameObject* panel = MakePanel(ui);
    fp::Button* a = MakeButton(ui, "A", {300, 360}, panel);
    MakeButton(ui, "B", {500, 360}, panel);
    ui.world().Step();  // lays the rects out
    // The component is added while the panel is inactive so that its fields are filled in before
    // its first enable, which is what starts the delayed pass.
    panel->SetActive(false);
    auto* nav = panel->AddComponent<PanelExplicitNavigation>();
    nav->m_FristSelectedByDefault = false;
    nav->m_ExecuteOnEnable = true;
    nav->m_ExecuteDelay = delay;
    panel->SetActive(true);
    int frames = 0;
    // The cap ends the loop if the pass never runs; frames is then 5, which matches neither delay,
    // so the test fails instead of hanging.
    while (a->navigation().m_Mode != fp::NavigationMode::Explicit && frames < 5) {
      ui.world().Step();
      ++frames;
    }
    EXPECT_EQ(frames, delay);
    EXPECT_EQ(Targets(a), "- B - -");
  }
}

TEST(PanelExplicitNavigation, TheFirstControlIsHandedToThePanelHighlight) {
  HighlightGuard guard;
  {
    UIWorld ui;
    fp::GameObject* panel = MakePanel(ui);
    auto* nav = panel->AddComponent<PanelExplicitNavigation>();
    nav->ReassignNavigation();  // nothing to hand over: no warning either
    // An inactive control still counts as the first one unless m_IgnoreDisabled is set, which is
    // why the warning names Off.
    MakeButton(ui, "Off", {300, 360}, panel)->gameObject()->SetActive(false);
    MakeButton(ui, "On", {500, 360}, panel);
    nav->ReassignNavigation();
    nav->ReassignNavigation();
    EXPECT_EQ(ui.world().log().Count("no panel highlight is installed, \"Off\" gets no start focus"), 1)
        << "warned once per context";
  }
  std::vector<std::string> calls;
  PanelExplicitNavigation::SetStartHighlight([&calls](fp::GameObject& first, bool destroyOnDisable) {
    calls.push_back(first.name() + (destroyOnDisable ? " destroy" : " keep"));
  });
  UIWorld ui;
  fp::GameObject* panel = MakePanel(ui);
  MakeButton(ui, "Off", {300, 360}, panel)->gameObject()->SetActive(false);
  MakeButton(ui, "On", {500, 360}, panel);
  auto* nav = panel->AddComponent<PanelExplicitNavigation>();
  // Three passes follow but only two calls are expected. The first hands over Off with the
  // highlight kept. The second skips the inactive Off and passes On with destroyOnDisable set,
  // following m_ClearHighlightEveryTime. The third has the start selection switched off and hands
  // over nothing.
  nav->ReassignNavigation();
  nav->m_IgnoreDisabled = true;
  nav->m_ClearHighlightEveryTime = true;
  nav->ReassignNavigation();
  nav->m_FristSelectedByDefault = false;
  nav->ReassignNavigation();
  EXPECT_EQ(calls, (std::vector<std::string>{"Off keep", "On destroy"}));
  // The warning comes once per world and this world is new, so a count of zero means the installed
  // hand-off is what keeps it quiet.
  EXPECT_EQ(ui.world().log().Count("no panel highlight"), 0);
}

}  // namespace fp::game::test
