// The game's input module driven by SDL events through the input service: key
// repeat timing, the dead zone, submit and cancel, the first move with nothing
// focused, hover focus and the pointer switched off by keys, double clicks,
// touches without a mouse, the update-selected event up the hierarchy, and the
// event system's choice between this module and another.

#include "tests/game/uiinput/UiInputWorld.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "game/flow/Input.h"
#include "game/uiinput/HighlightOnInput.h"

#include <gtest/gtest.h>

namespace fp::test {

// Notes what the input module sends it.
class KeyRecorder : public Behaviour,
                    public IMoveHandler,
                    public ISubmitHandler,
                    public ICancelHandler,
                    public IPointerClickHandler,
                    public IUpdateSelectedHandler {
  FP_OBJECT(KeyRecorder, Behaviour)
public:
  struct Move {
    float time;
    MoveDirection dir;
    Vector2 vector;
  };
  void OnMove(AxisEventData& e) override { moves.push_back({Time::unscaledTime(), e.moveDir, e.moveVector}); }
  void OnSubmit(BaseEventData&) override { ++submits; }
  void OnCancel(BaseEventData&) override { ++cancels; }
  void OnPointerClick(PointerEventData& e) override { clickCounts.push_back(e.clickCount); }
  void OnUpdateSelected(BaseEventData&) override { ++updates; }

  std::vector<Move> moves;
  int submits = 0, cancels = 0, updates = 0;
  std::vector<int> clickCounts;
};

namespace {

KeyRecorder* Focused(UiInputWorld& ui, const char* name = "Target") {
  GameObject* go = ui.Box(name, {640, 360}, {100, 100});
  auto* r = go->AddComponent<KeyRecorder>();
  ui.events().SetSelectedGameObject(go);
  return r;
}

TEST(MyStandaloneInputModule, HeldKeyMovesAtOnceThenAfterTheDelayThenAtTheRepeatRate) {
  UiInputWorld ui;
  KeyRecorder* r = Focused(ui);
  ui.Step(3);
  ui.Key(SDLK_DOWN, true);
  ui.Step();
  float pressed = Time::unscaledTime();
  ui.Step(96);  // held for 0.96 s more

  // Gaps between moves: at once, then the repeat delay, then 1 / 10 s each;
  // a move comes in the first frame past its due time (so up to a frame late).
  const float expected[] = {0.0f, 0.5f, 0.1f, 0.1f, 0.1f, 0.1f};
  ASSERT_EQ(r->moves.size(), std::size(expected));
  float last = pressed;
  for (size_t i = 0; i < r->moves.size(); ++i) {
    float gap = r->moves[i].time - last;
    EXPECT_GE(gap, expected[i] - 1e-4f) << "move " << i;
    EXPECT_LE(gap, expected[i] + UiInputWorld::kFrame + 1e-4f) << "move " << i;
    EXPECT_EQ(r->moves[i].dir, MoveDirection::Down) << "move " << i;
    EXPECT_EQ(r->moves[i].vector, Vector2(0, -1));
    last = r->moves[i].time;
  }

  // Released and pressed again a few frames after a move: at once, whatever the timing.
  ui.Key(SDLK_DOWN, false);
  ui.Step();
  ASSERT_EQ(r->moves.size(), std::size(expected));
  ui.Key(SDLK_DOWN, true);
  ui.Step();
  ASSERT_EQ(r->moves.size(), std::size(expected) + 1);
  EXPECT_EQ(r->moves.back().time, Time::unscaledTime());
}

TEST(MyStandaloneInputModule, ANewDirectionIsAFreshPressAndMovesAtOnce) {
  UiInputWorld ui;
  KeyRecorder* r = Focused(ui);
  ui.Key(SDLK_DOWN, true);
  ui.Step();
  ui.Step(5);
  ui.Key(SDLK_RIGHT, true);  // down still held
  ui.Step();
  ASSERT_EQ(r->moves.size(), 2u);
  EXPECT_EQ(r->moves[1].dir, MoveDirection::Right);
  EXPECT_NEAR(r->moves[1].time - r->moves[0].time, 6 * UiInputWorld::kFrame, 1e-4);
  // Held on: the turn still leans down, so it counts as the second move of the
  // row and the next one waits for the repeat rate, not the repeat delay.
  ui.Step(int(0.3 / UiInputWorld::kFrame));
  ASSERT_GE(r->moves.size(), 3u);
  EXPECT_NEAR(r->moves[2].time - r->moves[1].time, 0.1 + UiInputWorld::kFrame, UiInputWorld::kFrame + 1e-4);
}

TEST(MyStandaloneInputModule, BothArrowsOfAnAxisTogetherMoveNowhere) {
  UiInputWorld ui;
  GameObject* left = ui.ButtonAt("Left", {400, 360});
  GameObject* middle = ui.ButtonAt("Middle", {640, 360});
  ui.ButtonAt("Right", {880, 360});
  (void)left;
  ui.events().SetSelectedGameObject(middle);
  ui.Step();
  // The axis reads 0 while its button went down: inside the dead zone.
  ui.Key(SDLK_LEFT, true);
  ui.Key(SDLK_RIGHT, true);
  ui.Step(3);
  EXPECT_EQ(ui.selectedName(), "Middle");
  ui.Key(SDLK_RIGHT, false);
  ui.Key(SDLK_LEFT, false);
  ui.Step();
  ui.Tap(SDLK_RIGHT);
  EXPECT_EQ(ui.selectedName(), "Right");
}

TEST(MyStandaloneInputModule, AStickPastItsButtonThresholdMovesAsAFullPress) {
  UiInputWorld ui;
  KeyRecorder* r = Focused(ui);
  ui.Step();
  ui.input().state().SetControllerAxis(1, int(ControllerAxisId::LeftX), 0.3f);  // below the press threshold
  ui.Step(3);
  EXPECT_TRUE(r->moves.empty());
  ui.input().state().SetControllerAxis(1, int(ControllerAxisId::LeftX), 0.55f);
  ui.Step();
  ASSERT_EQ(r->moves.size(), 1u);
  EXPECT_EQ(r->moves[0].vector, Vector2(1, 0));
  EXPECT_EQ(r->moves[0].dir, MoveDirection::Right);
  // Back to rest: the held direction ends.
  ui.input().state().SetControllerAxis(1, int(ControllerAxisId::LeftX), 0.0f);
  ui.Step(int(1.0 / UiInputWorld::kFrame));
  EXPECT_EQ(r->moves.size(), 1u);
}

TEST(MyStandaloneInputModule, SubmitAndCancelGoToTheFocusedControlOnTheirDownEdge) {
  UiInputWorld ui;
  KeyRecorder* r = Focused(ui);
  ui.Key(SDLK_RETURN, true);
  ui.Step(5);  // held: one submit
  EXPECT_EQ(r->submits, 1);
  ui.Key(SDLK_RETURN, false);
  ui.Key(SDLK_ESCAPE, true);
  ui.Step();
  EXPECT_EQ(r->cancels, 1);
  ui.Key(SDLK_ESCAPE, false);
  ui.Step();
  ui.Key(SDLK_RETURN, true);  // both in one frame: both sent
  ui.Key(SDLK_ESCAPE, true);
  ui.Step();
  EXPECT_EQ(r->submits, 2);
  EXPECT_EQ(r->cancels, 2);
  ui.Key(SDLK_RETURN, false);
  ui.Key(SDLK_ESCAPE, false);
  ui.Step();

  // A button presses on submit; with nothing focused nothing happens.
  GameObject* go = ui.ButtonAt("Play", {200, 200});
  int presses = 0;
  go->GetComponent<Button>()->clicked().Add(Callback<>::Lambda([&] { ++presses; }));
  ui.events().SetSelectedGameObject(go);
  ui.Tap(SDLK_ESCAPE);
  ui.Tap(SDLK_RETURN);
  EXPECT_EQ(presses, 1);
  ui.events().SetSelectedGameObject(nullptr);
  ui.Tap(SDLK_RETURN);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(r->submits, 2);
}

TEST(MyStandaloneInputModule, TheFirstMoveWithNothingFocusedFocusesTheTopPanelAndMovesNothing) {
  UiInputWorld ui;
  GameObject* first = ui.ButtonAt("First", {640, 500});
  GameObject* below = ui.ButtonAt("Below", {640, 300});
  ui.ButtonAt("Back", {640, 100})->AddComponent<game::HighlightOnInput>();
  first->AddComponent<game::HighlightOnInput>();  // enabled last: the top panel
  (void)below;
  ui.Step();
  ASSERT_EQ(ui.selected(), nullptr);
  ui.Tap(SDLK_DOWN);
  EXPECT_EQ(ui.selectedName(), "First");
  ui.Tap(SDLK_DOWN);
  EXPECT_EQ(ui.selectedName(), "Below");
}

TEST(MyStandaloneInputModule, KeysSwitchThePointerOffUntilTheMouseMoves) {
  UiInputWorld ui;
  ui.ButtonAt("Top", {640, 500});
  ui.ButtonAt("Bottom", {640, 300});
  ui.MouseTo({640, 500});
  ui.Step();
  EXPECT_EQ(ui.selectedName(), "Top");  // focus follows the live pointer
  ui.Tap(SDLK_DOWN);
  EXPECT_EQ(ui.selectedName(), "Bottom");
  EXPECT_TRUE(ui.module().cursorDisabled());
  ui.Step(20);  // the mouse rests over Top: it does not take the focus back
  EXPECT_EQ(ui.selectedName(), "Bottom");
  EXPECT_FALSE(ui.events().IsPointerOverGameObject());
  ui.MouseTo({641, 500});
  ui.Step();
  EXPECT_FALSE(ui.module().cursorDisabled());
  EXPECT_EQ(ui.selectedName(), "Top");
  EXPECT_TRUE(ui.events().IsPointerOverGameObject());

  // Without select-on-over the pointer only hovers.
  ui.module().SetSelectOnOver(false);
  ui.Tap(SDLK_DOWN);
  ui.MouseTo({642, 500});
  ui.Step();
  EXPECT_EQ(ui.selectedName(), "Bottom");
}

TEST(MyStandaloneInputModule, ClicksWithin0_3sCountAsADoubleClick) {
  UiInputWorld ui;
  GameObject* go = ui.Box("Target", {640, 360}, {100, 100});
  auto* r = go->AddComponent<KeyRecorder>();
  auto click = [&](int framesAfter) {
    ui.MouseButton({640, 360}, true);
    ui.Step();
    ui.MouseButton({640, 360}, false);
    ui.Step(framesAfter);
  };
  click(10);  // the next press 0.12 s after this one
  click(30);  // 0.32 s: too late for a third
  click(1);
  EXPECT_EQ(r->clickCounts, (std::vector<int>{1, 2, 1}));
}

TEST(MyStandaloneInputModule, FingersWorkWithoutAMouse) {
  UiInputWorld ui(RuntimePlatform::Android);
  ASSERT_FALSE(game::Input::mousePresent());
  GameObject* go = ui.ButtonAt("Play", {640, 360});
  int presses = 0;
  go->GetComponent<Button>()->clicked().Add(Callback<>::Lambda([&] { ++presses; }));
  ui.Step();
  ui.Finger(SDL_FINGERDOWN, {640, 360});
  ui.Step();
  ui.Finger(SDL_FINGERUP, {640, 360});
  ui.Step(2);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(&ui.events().inputModule(), static_cast<PointerInputModule*>(&ui.module()));
}

TEST(MyStandaloneInputModule, UpdateSelectedGoesUpTheHierarchyUnlessNormal) {
  UiInputWorld ui;
  GameObject* list = ui.Box("List", {640, 360}, {300, 300});
  auto* r = list->AddComponent<KeyRecorder>();
  GameObject* item = ui.Box("Item", {0, 0}, {100, 30}, list);
  ui.events().SetSelectedGameObject(item);
  ui.Step(3);
  EXPECT_EQ(r->updates, 3);
  ui.module().SetExecuteType(game::MyStandaloneInputModule::ExecuteType::Normal);
  ui.Step(3);
  EXPECT_EQ(r->updates, 3);
}

TEST(MyStandaloneInputModule, NothingWhileTheGameInputGateIsShut) {
  UiInputWorld ui;
  KeyRecorder* r = Focused(ui);
  game::Input::SetEnableInput(false);
  ui.Tap(SDLK_DOWN);
  ui.Tap(SDLK_RETURN);
  game::Input::SetEnableInput(true);
  EXPECT_TRUE(r->moves.empty());
  EXPECT_EQ(r->submits, 0);
}

// A module that says when it is supported and whether it wants the frame.
class ScriptedModule : public PointerInputModule {
public:
  using PointerInputModule::PointerInputModule;
  bool IsModuleSupported() const override { return supported; }
  bool ShouldActivateModule() override { return wants; }
  void ActivateModule() override { ++activations; }
  void DeactivateModule() override { ++deactivations; }
  void Process() override { ++processed; }
  bool supported = false, wants = false;
  int activations = 0, deactivations = 0, processed = 0;
};

TEST(EventSystemModules, TheFirstSupportedModuleThatAsksRunsElseTheCurrentStays) {
  UiInputWorld ui;  // the game's module first, then this one
  auto& other = static_cast<ScriptedModule&>(ui.events().AddInputModule(std::make_unique<ScriptedModule>(ui.events())));
  ui.Step();
  EXPECT_EQ(&ui.events().inputModule(), static_cast<PointerInputModule*>(&ui.module()));
  other.supported = true;
  other.wants = true;  // the game's module asks for nothing in a quiet frame
  ui.Step();
  EXPECT_EQ(&ui.events().inputModule(), static_cast<PointerInputModule*>(&other));
  EXPECT_EQ(other.activations, 1);
  EXPECT_EQ(other.processed, 1);
  other.wants = false;  // stays while supported
  ui.Step();
  EXPECT_EQ(other.processed, 2);
  ui.Tap(SDLK_DOWN);  // the game's module asks again
  EXPECT_EQ(&ui.events().inputModule(), static_cast<PointerInputModule*>(&ui.module()));
  EXPECT_EQ(other.deactivations, 1);
}

}  // namespace
}  // namespace fp::test
