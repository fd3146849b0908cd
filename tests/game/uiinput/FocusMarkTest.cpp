// The focus mark of keyboard and controller players (FocusMark): shown on the
// focused control only, following the focus as keys move it, and hidden as soon
// as the player touches the screen (a tap focuses what it presses too).

#include "tests/game/uiinput/UiInputWorld.h"

#include "engine/ui/Button.h"
#include "game/input/FocusMark.h"
#include "game/input/InputContext.h"
#include "game/input/InputContextTypes.h"
#include "game/uiinput/HighlightOnInput.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

struct Marked {
  GameObject* button;
  GameObject* mark;
};

Marked MarkedButton(UiInputWorld& ui, const std::string& name, Vector2 centre) {
  GameObject* b = ui.ButtonAt(name, centre);
  GameObject* mark = ui.Box(name + " Focus", centre, {220, 70});
  mark->transform()->SetParent(b->transform(), true);
  mark->SetActive(false);
  b->AddComponent<game::FocusMark>()->m_Mark = mark;
  return {b, mark};
}

class FocusMarkTest : public ::testing::Test {
protected:
  FocusMarkTest() {
    game::RegisterInputContextTypes();
    game::InputContext::Instance();
    top = MarkedButton(ui, "Top", {640, 500});
    bottom = MarkedButton(ui, "Bottom", {640, 300});
    top.button->AddComponent<game::HighlightOnInput>()->Reset();
    ui.Step();
  }
  UiInputWorld ui;
  Marked top{}, bottom{};
};

TEST_F(FocusMarkTest, FollowsTheFocusOfKeysOnTheFocusedControlOnly) {
  EXPECT_FALSE(top.mark->activeSelf());
  ui.Tap(SDLK_DOWN);  // nothing focused: the panel's control takes the focus
  ASSERT_EQ(ui.selectedName(), "Top");
  EXPECT_TRUE(top.mark->activeSelf());
  EXPECT_FALSE(bottom.mark->activeSelf());
  ui.Tap(SDLK_DOWN);
  ASSERT_EQ(ui.selectedName(), "Bottom");
  EXPECT_FALSE(top.mark->activeSelf());
  EXPECT_TRUE(bottom.mark->activeSelf());
  ui.events().SetSelectedGameObject(nullptr);
  ui.Step();
  EXPECT_FALSE(bottom.mark->activeSelf());
}

TEST_F(FocusMarkTest, ATouchHidesItThoughTheTapFocusesTheControl) {
  ui.Tap(SDLK_DOWN);
  ASSERT_TRUE(top.mark->activeSelf());
  ui.Finger(SDL_FINGERDOWN, {640, 300});
  ui.Step();
  ui.Finger(SDL_FINGERUP, {640, 300});
  ui.Step();
  EXPECT_EQ(ui.selectedName(), "Bottom");
  EXPECT_TRUE(game::InputContext::isTouch());
  EXPECT_FALSE(top.mark->activeSelf());
  EXPECT_FALSE(bottom.mark->activeSelf());
  ui.Tap(SDLK_UP);  // back on keys: the mark comes back where the focus is
  EXPECT_EQ(ui.selectedName(), "Top");
  EXPECT_TRUE(top.mark->activeSelf());
}

}  // namespace
}  // namespace fp::test
