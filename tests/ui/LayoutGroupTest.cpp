// Layout groups, size fitters and when layouts rebuild, in a headless UI world.

#include "tests/ui/UITestSupport.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

// A child's rect measured from its panel's top left: x to the right, y down.
Rect InPanel(GameObject* child, GameObject* panel) {
  // World y grows upward, so the panel's top less the child's top gives y: a child flush with the
  // top reads 0, one 5 px lower reads 5.
  auto c = child->GetComponent<RectTransform>()->GetWorldCorners();
  auto p = panel->GetComponent<RectTransform>()->GetWorldCorners();
  // corners: bottom left, top left, top right, bottom right
  return Rect(c[0].x - p[1].x, p[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y);
}

// Gives the same three numbers to width and height; the tests pass -1 for a value that should take
// no part. ownSize shows in the result where the group does not control that axis.
GameObject* Element(UIWorld& ui, GameObject* panel, const std::string& name, float min, float preferred, float flexible,
                    Vector2 ownSize = {30, 30}) {
  GameObject* go = ui.Box(name, {0, 0}, ownSize, panel);
  auto* e = go->AddComponent<LayoutElement>();
  e->SetMinWidth(min), e->SetPreferredWidth(preferred), e->SetFlexibleWidth(flexible);
  e->SetMinHeight(min), e->SetPreferredHeight(preferred), e->SetFlexibleHeight(flexible);
  return go;
}

Vector2 Size(GameObject* go) {
  Rect r = go->GetComponent<RectTransform>()->rect();
  return {r.width, r.height};
}

}  // namespace

// Two children in a row inside 10 px of side padding, 10 apart: A (min 50,
// preferred 100), B the same and flexible.
TEST(LayoutGroups, HorizontalSharesTheWidthByMinPreferredAndFlexibleSizes) {
  struct Case {
    const char* what;
    float panelWidth;
    bool control, expand, reverse;
    TextAnchor align;
    float ax, aw, bx, bw;
  };
  // At 400 wide, 370 remain after padding and spacing; the preferred widths take 200 and the other
  // 170 go to B, 270 wide at 10 + 100 + 10 = 120. At 150 wide, 120 remain: 20 above the summed
  // min, out of 100 between min and preferred, so each gets 50 + 0.2 * 50 = 60. At 100 wide, 70
  // remain and B, held at 50, ends at 120, past the panel's edge.
  const Case cases[] = {
      {"surplus goes to the flexible child", 400, true, false, false, TextAnchor::UpperLeft, 10, 100, 120, 270},
      {"between min and preferred both grow alike", 150, true, false, false, TextAnchor::UpperLeft, 10, 60, 80, 60},
      {"below min they keep their min", 100, true, false, false, TextAnchor::UpperLeft, 10, 50, 70, 50},
      {"force expand makes both flexible", 400, true, true, false, TextAnchor::UpperLeft, 10, 185, 205, 185},
      {"own sizes, placed by the alignment", 400, false, false, false, TextAnchor::MiddleCenter, 160, 30, 200, 40},
      {"reversed", 400, true, false, true, TextAnchor::UpperLeft, 290, 100, 10, 270},
  };
  // Force expand splits the 170 surplus into 85 each, giving 185. Uncontrolled children take 30 +
  // 10 + 40 = 80 of the inner 380, and centring puts half of the other 300 before them: 10 + 150 =
  // 160. Reversed, B comes first and A follows at 10 + 270 + 10 = 290.
  for (const Case& k : cases) {
    UIWorld ui;
    GameObject* panel = ui.Box("Panel", {640, 360}, {k.panelWidth, 100});
    auto* g = panel->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding({10, 10, 5, 5});
    g->SetSpacing(10);
    g->SetChildControlWidth(k.control);
    g->SetChildForceExpandWidth(k.expand);
    g->SetReverseArrangement(k.reverse);
    g->SetChildAlignment(k.align);
    GameObject* a = Element(ui, panel, "A", 50, 100, -1, {30, 30});
    GameObject* b = Element(ui, panel, "B", 50, 100, 1, {40, 30});
    // Layout runs in the frame's pass; until this step the children still have the rects they were
    // made with.
    ui.world().Step();
    Rect ra = InPanel(a, panel), rb = InPanel(b, panel);
    EXPECT_NEAR(ra.x, k.ax, 1e-3f) << k.what;
    EXPECT_NEAR(ra.width, k.aw, 1e-3f) << k.what;
    EXPECT_NEAR(rb.x, k.bx, 1e-3f) << k.what;
    EXPECT_NEAR(rb.width, k.bw, 1e-3f) << k.what;
    // Across the row: the inner height (force expand height is on by default).
    EXPECT_NEAR(ra.y, 5, 1e-3f) << k.what;
    // 100 less 5 above and 5 below, also where the width is not controlled.
    EXPECT_NEAR(ra.height, 90, 1e-3f) << k.what;
  }
}

// Steps between cells are 60 across and 45 down. Three columns take 170 of the 200, a fourth would
// need 230, so child 3 opens the second row at (0, 45). From the top right, child 0 sits at 170 -
// 50 = 120 and not at 150: the corner reverses the order inside the block of cells, which itself
// stays at the panel's left.
TEST(LayoutGroups, GridPlacesCellsByCornerAxisAndConstraint) {
  struct Case {
    const char* what;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    int count;
    Vector2 first, fourth;  // top-left offsets of children 0 and 3
  };
  // Cells 50 x 40, 10 x 5 apart, in a 200 x 200 panel: three columns fit.
  const Case cases[] = {
      {"rows first from the top left", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::Flexible, 0, {0, 0}, {0, 45}},
      {"two fixed columns", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::FixedColumnCount, 2, {0, 0}, {60, 45}},
      {"from the top right", GridCorner::UpperRight, GridAxis::Horizontal, GridConstraint::Flexible, 0, {120, 0}, {120, 45}},
      {"from the bottom left: the last row is the top one", GridCorner::LowerLeft, GridAxis::Horizontal,
       GridConstraint::Flexible, 0, {0, 45}, {0, 0}},
      {"columns first, two fixed rows", GridCorner::UpperLeft, GridAxis::Vertical, GridConstraint::FixedRowCount, 2, {0, 0}, {60, 45}},
  };
  for (const Case& k : cases) {
    UIWorld ui;
    GameObject* panel = ui.Box("Panel", {640, 360}, {200, 200});
    auto* g = panel->AddComponent<GridLayoutGroup>();
    g->SetCellSize({50, 40});
    g->SetSpacing({10, 5});
    g->SetStartCorner(k.corner);
    g->SetStartAxis(k.axis);
    g->SetConstraint(k.constraint);
    // 0 in the table marks the flexible cases, which need no count.
    if (k.count) g->SetConstraintCount(k.count);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(ui.Box("Cell" + std::to_string(i), {0, 0}, {10, 10}, panel));
    ui.world().Step();
    Rect r0 = InPanel(cells[0], panel), r3 = InPanel(cells[3], panel);
    EXPECT_NEAR(r0.x, k.first.x, 1e-3f) << k.what;
    EXPECT_NEAR(r0.y, k.first.y, 1e-3f) << k.what;
    EXPECT_NEAR(r3.x, k.fourth.x, 1e-3f) << k.what;
    EXPECT_NEAR(r3.y, k.fourth.y, 1e-3f) << k.what;
    EXPECT_EQ(Size(cells[3]), Vector2(50, 40)) << k.what;
  }
}

TEST(LayoutGroups, AGridWithAFitterTakesTheSizeOfItsCells) {
  UIWorld ui;
  GameObject* panel = ui.Box("Panel", {640, 360}, {10, 10});
  auto* g = panel->AddComponent<GridLayoutGroup>();
  g->SetCellSize({50, 40});
  g->SetSpacing({10, 5});
  g->SetPadding({4, 6, 3, 7});
  // A fixed column count keeps the preferred width independent of the panel's starting 10 px,
  // which has no room for even one cell.
  g->SetConstraint(GridConstraint::FixedColumnCount);
  g->SetConstraintCount(2);
  auto* fit = panel->AddComponent<ContentSizeFitter>();
  fit->SetHorizontalFit(FitMode::PreferredSize);
  fit->SetVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 5; ++i) ui.Box("Cell" + std::to_string(i), {0, 0}, {10, 10}, panel);
  ui.world().Step();
  // Two columns and three rows, with the padding.
  EXPECT_EQ(Size(panel), Vector2(4 + 50 + 10 + 50 + 6, 3 + 40 * 3 + 5 * 2 + 7));
}

// A column of 30-high entries 5 apart with 10 of padding above and below, its
// height fitted to them.
TEST(LayoutRebuilds, ImmediateMarkedAndNoticedChanges) {
  UIWorld ui;
  GameObject* list = ui.Box("List", {640, 360}, {200, 10});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->SetPadding({0, 0, 10, 10});
  v->SetSpacing(5);
  v->SetChildForceExpandHeight(false);
  list->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  GameObject* first = Element(ui, list, "E0", -1, 30, -1);
  Element(ui, list, "E1", -1, 30, -1);
  ui.world().Step();
  EXPECT_EQ(Size(list).y, 10 + 30 + 5 + 30 + 10);

  GameObject* added = Element(ui, list, "E2", -1, 30, -1);
  EXPECT_EQ(Size(list).y, 85) << "nothing moves before a rebuild";
  // Lays the list out without a frame: one more spacing and entry make 85 + 5 + 30 = 120.
  LayoutRebuilder::ForceRebuildLayoutImmediate(list->GetComponent<RectTransform>());
  EXPECT_EQ(Size(list).y, 120) << "at once";
  EXPECT_NEAR(InPanel(added, list).y, 10 + 35 * 2, 1e-3f);

  // A child's own change marks the outermost group; the frame's pass rebuilds it.
  added->GetComponent<LayoutElement>()->SetPreferredHeight(60);
  // Asked through the child, while the mark sits on the list; the mark alone moves nothing, so the
  // height below is still 120.
  EXPECT_TRUE(LayoutRebuilder::IsMarked(added->GetComponent<RectTransform>()));
  EXPECT_EQ(Size(list).y, 120);
  ui.world().Step();
  EXPECT_EQ(Size(list).y, 150);
  EXPECT_FALSE(LayoutRebuilder::IsMarked(list->GetComponent<RectTransform>()));

  // Hiding an entry is noticed by the group itself.
  first->SetActive(false);
  ui.world().Step();
  // A hidden entry gives up its height and one spacing, 150 - 35 = 115, and E2 moves up to second
  // place.
  EXPECT_EQ(Size(list).y, 10 + 30 + 5 + 60 + 10);
  EXPECT_NEAR(InPanel(added, list).y, 10 + 35, 1e-3f);
}

TEST(LayoutRebuilds, TextSizesFollowItsWords) {
  UIWorld ui;
  GameObject* label = GameObject::CreateChild("Label", ui.canvas()->transform());
  label->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("Play");
  auto* fit = label->AddComponent<ContentSizeFitter>();
  fit->SetHorizontalFit(FitMode::PreferredSize);
  fit->SetVerticalFit(FitMode::PreferredSize);
  ui.world().Step();
  Vector2 shortSize = Size(label);
  EXPECT_GT(shortSize.x, 20);
  EXPECT_GT(shortSize.y, 15);
  text->SetText("Play again from the start");
  ui.world().Step();
  // 25 characters against 4: a factor of 3 leaves room for glyphs of different widths, so the test
  // does not depend on exact font metrics.
  EXPECT_GT(Size(label).x, shortSize.x * 3);
  EXPECT_EQ(Size(label).y, shortSize.y) << "still one line";
}

// The ratio is width over height: width 100 at ratio 2 gives height 50. The parent's own ratio is
// 2, so a fitted rect narrower than that is limited by the height (200 x 200) and a wider one by
// the width (400 / 4 = 100 high). Enveloping with a square takes the longer side, 400, and spills
// over the parent's height.
TEST(LayoutFitters, AspectRatioModes) {
  struct Case {
    const char* what;
    AspectMode mode;
    float ratio;
    Vector2 size;
  };
  // Inside a 400 x 200 parent, the fitted rect starting at 100 x 60.
  const Case cases[] = {
      {"width sets height", AspectMode::WidthControlsHeight, 2, {100, 50}},
      {"height sets width", AspectMode::HeightControlsWidth, 2, {120, 60}},
      {"square inside a wide parent", AspectMode::FitInParent, 1, {200, 200}},
      {"wide inside a wide parent", AspectMode::FitInParent, 4, {400, 100}},
      {"square covering a wide parent", AspectMode::EnvelopeParent, 1, {400, 400}},
      {"none leaves it", AspectMode::None, 3, {100, 60}},
  };
  for (const Case& k : cases) {
    UIWorld ui;
    GameObject* parent = ui.Box("Parent", {640, 360}, {400, 200});
    GameObject* pic = ui.Box("Picture", {200, 100}, {100, 60}, parent);
    auto* f = pic->AddComponent<AspectRatioFitter>();
    f->SetAspectMode(k.mode);
    f->SetAspectRatio(k.ratio);
    ui.world().Step();
    EXPECT_EQ(Size(pic), k.size) << k.what;
  }
  UIWorld ui;
  GameObject* parent = ui.Box("Parent", {640, 360}, {400, 200});
  GameObject* pic = ui.Box("Picture", {200, 100}, {100, 60}, parent);
  auto* f = pic->AddComponent<AspectRatioFitter>();
  f->SetAspectMode(AspectMode::FitInParent);
  f->SetAspectRatio(0);
  // The ratio divides a length in the fit, so zero must not get through. With 1 in force the fit
  // below is a square.
  EXPECT_EQ(f->aspectRatio(), 1) << "a ratio of zero is refused";
  ui.world().Step();
  // The parent grows: the fitted rect follows at the next frame by itself.
  parent->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  ui.world().Step();
  // The height, 300, is the shorter side of the new 600 x 300 parent.
  EXPECT_EQ(Size(pic), Vector2(300, 300));
  auto c = pic->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR((c[0].x + c[2].x) / 2, 640, 1e-3f) << "centred in the parent";
}

}  // namespace fp::test
