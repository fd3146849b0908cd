// Selectable states shown by each transition, and keyboard navigation between
// selectables in every mode, driven through the event system.

#include "tests/ui/UITestSupport.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <map>

namespace fp::test {
namespace {

// Box already gives the object an Image, so the Selectable has something visible to act on.
Selectable* Widget(UIWorld& ui, const std::string& name, Vector2 centre) {
  return ui.Box(name, centre, {80, 40})->AddComponent<Selectable>();
}

std::string SelectedName(UIWorld& ui) {
  GameObject* s = ui.events().currentSelectedGameObject();
  return s ? s->name() : "(none)";
}

}  // namespace

TEST(SelectableTransitions, ColourTintFollowsHoverPressSelectionAndDisabling) {
  UIWorld ui;
  auto* b = ui.Box("B", {100, 100}, {80, 80})->AddComponent<Button>();
  ColorBlock c;
  c.m_NormalColor = {1, 1, 1, 1};
  c.m_HighlightedColor = {0.9f, 0.9f, 0.9f, 1};
  c.m_PressedColor = {0.5f, 0.5f, 0.5f, 1};
  c.m_SelectedColor = {0.7f, 0.7f, 0.7f, 1};
  c.m_DisabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  // With no fade the tint is at its target as soon as a state changes, so each check can read it
  // right after one frame.
  c.m_FadeDuration = 0;
  b->SetColors(c);
  // The button was never given a graphic, so this expects it to pick up the Image that Box added.
  Graphic* g = b->targetGraphic();
  ASSERT_NE(g, nullptr);
  ui.Mouse({100, 100});
  EXPECT_FLOAT_EQ(g->tint().r, 0.9f) << "highlighted";
  ui.Mouse({100, 100}, true);
  EXPECT_FLOAT_EQ(g->tint().r, 0.5f) << "pressed";
  // The pointer is still over the button after the release, yet 0.7 is expected and not the hover
  // tint 0.9: selected wins over highlighted.
  ui.Mouse({100, 100}, false, true);
  EXPECT_FLOAT_EQ(g->tint().r, 0.7f) << "selected by the press";
  // No frame runs after this call, so both the tint and the loss of the selection have to happen
  // inside it.
  b->SetInteractable(false);
  EXPECT_FLOAT_EQ(g->tint().a, 0.5f) << "disabled";
  EXPECT_EQ(SelectedName(ui), "(none)") << "a disabled selectable loses the selection";
}

TEST(SelectableTransitions, SpriteSwapShowsEachStatesSpriteOverTheImagesOwn) {
  UIWorld ui;
  // Each sprite takes its own one-pixel column; column 3 stays free because no selected sprite is
  // made.
  Texture2D* tex = Texture2D::Create(5, 1);
  Sprite* own = Sprite::Create(tex, {0, 0, 1, 1});
  Sprite* hover = Sprite::Create(tex, {1, 0, 1, 1});
  Sprite* press = Sprite::Create(tex, {2, 0, 1, 1});
  Sprite* disabled = Sprite::Create(tex, {4, 0, 1, 1});
  GameObject* go = ui.Box("B", {100, 100}, {80, 80});
  auto* image = go->GetComponent<ui::Image>();
  image->SetSprite(own);
  auto* b = go->AddComponent<Button>();
  b->SetTransition(SelectableTransition::SpriteSwap);
  SpriteState s;
  s.m_HighlightedSprite = hover;
  s.m_PressedSprite = press;
  s.m_DisabledSprite = disabled;  // no selected sprite: selected shows the image's own
  b->SetSpriteState(s);
  ui.Mouse({100, 100});
  EXPECT_EQ(image->activeSprite(), hover);
  ui.Mouse({100, 100}, true);
  EXPECT_EQ(image->activeSprite(), press);
  // Now selected while still hovered. The state has no sprite, and the expected fallback is the
  // image's own one, not the hover sprite.
  ui.Mouse({100, 100}, false, true);
  EXPECT_EQ(image->activeSprite(), own);
  b->SetInteractable(false);
  EXPECT_EQ(image->activeSprite(), disabled);
  EXPECT_EQ(image->sprite(), own) << "the swap never replaces the image's sprite";
  EXPECT_FLOAT_EQ(image->tint().r, 1) << "no tint with a sprite swap";
}

TEST(SelectableTransitions, AnimationFiresTheStatesTriggerAndResetsTheOthers) {
  UIWorld ui;
  auto* controller = Asset::CreateInstance<AnimatorController>();
  // These names must match the list in the fired lambda below, which reads them back.
  for (const char* name : {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"}) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = AnimatorControllerParameterType::Trigger;
    controller->parameters.push_back(p);
  }
  AnimatorControllerLayer layer;
  layer.name = "Base";
  // The only state is given no transitions, so none can use up a trigger; it stays readable until
  // the button resets it.
  AnimatorState idle;
  idle.name = "Idle";
  layer.states = {idle};
  controller->layers.push_back(layer);
  controller->Compile();
  GameObject* go = ui.Box("B", {100, 100}, {80, 80});
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  auto* b = go->AddComponent<Button>();
  b->SetTransition(SelectableTransition::Animation);
  // Joins the names of all triggers that are set. An exact match therefore also proves the others
  // were reset: a leftover would read "Highlighted,Pressed".
  auto fired = [&] {
    std::string on;
    for (const char* name : {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"})
      if (animator->GetBool(name)) on += std::string(on.empty() ? "" : ",") + name;
    return on;
  };
  ui.Mouse({100, 100});
  EXPECT_EQ(fired(), "Highlighted");
  ui.Mouse({100, 100}, true);
  EXPECT_EQ(fired(), "Pressed");
  b->SetInteractable(false);
  EXPECT_EQ(fired(), "Disabled");
}

// A 3 x 3 grid of selectables, 200 pixels apart; moves from the centre one.
TEST(SelectableNavigation, ModesPickTheNeighbourInTheMovesDirection) {
  struct Case {
    NavigationMode mode;
    Vector2 move;
    // Name of the object selected after the move; "C" means the selection stayed where it was.
    const char* lands;
  };
  const Case cases[] = {
      {NavigationMode::Automatic, {1, 0}, "E"},   {NavigationMode::Automatic, {0, 1}, "N"},
      {NavigationMode::Automatic, {-1, 0}, "W"},  {NavigationMode::Automatic, {0, -1}, "S"},
      {NavigationMode::Horizontal, {1, 0}, "E"},  {NavigationMode::Horizontal, {0, 1}, "C"},
      {NavigationMode::Vertical, {1, 0}, "C"},    {NavigationMode::Vertical, {0, -1}, "S"},
      {NavigationMode::None, {1, 0}, "C"},        {NavigationMode::Explicit, {1, 0}, "NE"},
      {NavigationMode::Explicit, {0, 1}, "C"},  // no explicit target up
  };
  // A new world for each case, so no selection or navigation setting carries over.
  for (const Case& k : cases) {
    UIWorld ui;
    std::map<std::string, Selectable*> w;
    // Row 0 is the top one, as y grows upwards: NW is at (200, 500), C at (400, 300) and SE at
    // (600, 100).
    const char* names[3][3] = {{"NW", "N", "NE"}, {"W", "C", "E"}, {"SW", "S", "SE"}};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        w[names[row][col]] = Widget(ui, names[row][col], {200.0f + 200 * col, 500.0f - 200 * row});
    Navigation n;
    n.m_Mode = k.mode;
    // Set in every mode, though only Explicit may use it. It points at a diagonal, so landing on
    // NE cannot be mistaken for the automatic choice, E.
    n.m_SelectOnRight = w["NE"];
    w["C"]->SetNavigation(n);
    ui.world().Step();  // lays the rects out
    w["C"]->Select();
    ui.Keys(k.move);
    EXPECT_EQ(SelectedName(ui), k.lands) << "mode " << int(k.mode) << " move " << k.move.x << "," << k.move.y;
  }
}

TEST(SelectableNavigation, SkipsWhatCannotTakeTheFocusAndPrefersWhatIsStraightAhead) {
  UIWorld ui;
  // Off and NoNav lie on the line and closer than Ahead, but neither may be chosen. Diagonal is
  // about 461 pixels away and Ahead about 500, so picking by plain distance would give the wrong
  // one.
  Selectable* from = Widget(ui, "From", {200, 300});
  Selectable* nearButOff = Widget(ui, "Off", {400, 300});
  Widget(ui, "Diagonal", {500, 650});  // nearer in x than Ahead, but well off the line
  Widget(ui, "Ahead", {700, 320});
  Selectable* none = Widget(ui, "NoNav", {600, 300});
  Navigation n;
  n.m_Mode = NavigationMode::None;
  none->SetNavigation(n);
  nearButOff->SetInteractable(false);
  ui.world().Step();
  EXPECT_EQ(from->FindSelectableOnRight()->gameObject()->name(), "Ahead");
  EXPECT_EQ(from->FindSelectableOnLeft(), nullptr) << "nothing to the left";
  // Deactivated first and then made interactable again, so being inactive is the only reason left
  // to skip it.
  nearButOff->gameObject()->SetActive(false);
  nearButOff->SetInteractable(true);
  EXPECT_EQ(from->FindSelectableOnRight()->gameObject()->name(), "Ahead") << "inactive objects are not listed";
}

}  // namespace fp::test
