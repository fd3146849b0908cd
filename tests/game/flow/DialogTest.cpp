// The modal dialog: the shipped template opened, answered once and gone after
// its closing animation; one dialog at a time; its button row; and the refusal
// of a second dialog raised from a button, logged by the UI dispatch.

#include "engine/animation/AnimationService.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/Dialog/Dialog.h"
#include "tests/game/flow/ScriptedTouches.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fp::game::test {
namespace {

class DialogTest : public ::testing::Test {
protected:
  DialogTest() : world(Options()) {
    fp::AssetDatabase::Install(world.engine());
    fp::AnimationService::Install(world.engine());
    touches.Attach(fp::EventSystem::Install(world.engine()));
    world.AddScene("Menus");
    world.Start("Menus");
  }
  static fp::test::WorldOptions Options() {
    RegisterGameTypes();
    fp::test::WorldOptions o;
    o.contentDir = FLAGPEAK_CONTENT_DIR;
    return o;
  }

  void Tap(fp::Vector2 at) { touches.Tap(world, at); }
  // Screen box of a UI object as last laid out (overlay canvases: world units are pixels).
  static fp::Vector4 Box(const fp::Component* c) {
    auto corners = c->gameObject()->GetComponent<fp::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }
  static fp::Vector2 Centre(const fp::Component* c) {
    fp::Vector4 b = Box(c);
    return {(b.x + b.z) / 2, (b.y + b.w) / 2};
  }
  std::string Errors() {
    std::string out;
    for (const fp::LogRecord& r : world.log().records())
      if (r.severity >= fp::LogSeverity::Warning) out += r.text + "\n";
    return out;
  }

  fp::test::TestWorld world;
  ScriptedTouches touches;
};

TEST_F(DialogTest, ShippedDialogAnswersOnceThenLeavesAndAnotherMayOpen) {
  std::vector<bool> answers;
  Dialog& dialog = Dialog::OpenDialog([&](bool left) { answers.push_back(left); })
                       .SetTitleText("Confirm")
                       .SetBodyText("Do you really want to quit the game?")
                       .SetLeftText("Yes")
                       .SetRightText("No");
  ASSERT_TRUE(Dialog::dialogPrefab());
  EXPECT_EQ(Dialog::dialogCurrentOpened(), &dialog);
  EXPECT_EQ(dialog.m_Title->text(), "Confirm");
  EXPECT_EQ(dialog.m_BodyText->text(), "Do you really want to quit the game?");
  EXPECT_EQ(dialog.m_LeftText->text(), "Yes");
  EXPECT_EQ(dialog.m_RightText->text(), "No");
  fp::Ref<Dialog> ref = &dialog;
  world.StepSeconds(0.3);  // the opening animation

  const fp::Vector2 yes = Centre(dialog.m_Left.get()), no = Centre(dialog.m_Right.get());
  Tap(yes);
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Presses while it leaves change nothing, and it still counts as open.
  Tap(yes);
  Tap(no);
  EXPECT_EQ(answers, std::vector<bool>{true});
  ASSERT_TRUE(ref);
  EXPECT_EQ(Dialog::dialogCurrentOpened(), &dialog);
  EXPECT_THROW(Dialog::OpenDialog(nullptr), fp::InvalidOperationError);

  world.StepSeconds(0.3);  // the closing animation ends by closing it
  EXPECT_FALSE(ref);
  EXPECT_EQ(Dialog::dialogCurrentOpened(), nullptr);

  Dialog& again = Dialog::OpenDialog([&](bool left) { answers.push_back(left); });
  world.StepSeconds(0.3);
  Tap(Centre(again.m_Right.get()));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(Errors(), "");
}

TEST_F(DialogTest, TwoDialogsAreRefusedWithTheMessage) {
  Dialog::OpenDialog(nullptr);
  try {
    Dialog::OpenDialog(nullptr);
    ADD_FAILURE() << "a second dialog opened";
  } catch (const fp::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "You can't open two dialogs at the same time");
  }
  world.Step();
  EXPECT_EQ(fp::FindObjectsOfType<Dialog>().size(), 1u);
}

TEST(DialogTemplate, MissingTemplateIsNamedBeforeTheNullReference) {
  RegisterGameTypes();
  fp::test::TestWorld world;  // no content: no "Dialog" resource
  fp::AssetDatabase::Install(world.engine());
  EXPECT_THROW(Dialog::OpenDialog([](bool) {}), fp::NullReferenceError);
  EXPECT_EQ(world.log().Count("[ERROR] [DIALOG] Dialog template <b>Dialog</b> not found in Resources folder"), 1);
  EXPECT_EQ(Dialog::dialogCurrentOpened(), nullptr);
}

TEST_F(DialogTest, ShippedDialogIsReadableAndItsButtonsEasyToTouch) {
  // Portrait phone and landscape desktop. 48 dp is 96 px on a 2x phone; the
  // desktop draws at 1.5x so the same box is larger still.
  struct Case {
    int w, h;
    float minButton;
  };
  for (Case c : {Case{720, 1280, 96}, Case{1920, 1080, 96}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    fp::RenderWorld::Current().SetScreenSize(c.w, c.h);
    Dialog& dialog = Dialog::OpenDialog(nullptr).SetBodyText("Do you want to leave this level and go back to the menu?");
    fp::Ref<Dialog> ref = &dialog;
    world.StepSeconds(0.3);
    const fp::Vector4 panel = Box(dialog.m_BodyText->transform()->parent()->gameObject()->GetComponent<fp::RectTransform>());
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.z, c.w);
    EXPECT_LE(panel.w, c.h);
    for (const fp::Button* b : {dialog.m_Left.get(), dialog.m_Right.get()}) {
      const fp::Vector4 box = Box(b);
      EXPECT_GE(box.w - box.y, c.minButton);
      EXPECT_GE(box.z - box.x, 2 * c.minButton);
    }
    EXPECT_GE(dialog.m_BodyText->fontSize() * (panel.z - panel.x) / 640.0f, 28.0f);  // body text size in pixels
    dialog.Result(false);
    world.StepSeconds(0.3);
    ASSERT_FALSE(ref);
  }
}

TEST_F(DialogTest, ButtonRowFollowsTheLayoutAndTheOrder) {
  Dialog& dialog = Dialog::OpenDialog(nullptr);
  world.StepSeconds(0.3);
  const fp::Vector4 row = Box(dialog.m_Left->transform()->parent()->gameObject()->GetComponent<fp::RectTransform>());
  fp::Vector4 left = Box(dialog.m_Left.get()), right = Box(dialog.m_Right.get());
  EXPECT_NEAR(left.x, row.x, 0.5f);
  EXPECT_NEAR(right.z, row.z, 0.5f);
  EXPECT_NEAR(left.z - left.x, right.z - right.x, 0.5f);
  EXPECT_GT(right.x, left.z);  // a gap between them

  dialog.SwapButtonsOrder();
  world.Step();
  left = Box(dialog.m_Left.get());
  right = Box(dialog.m_Right.get());
  EXPECT_NEAR(right.x, row.x, 0.5f);
  EXPECT_NEAR(left.z, row.z, 0.5f);

  // One button and no title: the button takes the row, the body the bar's place.
  const float bodyTop = Box(dialog.m_BodyText.get()).w;
  dialog.ButtonLayout(false, true, false);
  world.Step();
  EXPECT_FALSE(dialog.m_Titlebar->activeSelf());
  EXPECT_FALSE(dialog.m_Right->gameObject()->activeSelf());
  left = Box(dialog.m_Left.get());
  EXPECT_NEAR(left.x, row.x, 0.5f);
  EXPECT_NEAR(left.z, row.z, 0.5f);
  EXPECT_GT(Box(dialog.m_BodyText.get()).w, bodyTop);
  dialog.SetTitlebarActive(true);
  world.Step();
  EXPECT_NEAR(Box(dialog.m_BodyText.get()).w, bodyTop, 0.5f);
}

TEST_F(DialogTest, ASecondDialogFromAButtonIsLoggedByTheUiDispatch) {
  // A template of its own, drawn nowhere, so that the quit button stays reachable.
  fp::GameObject* templ = fp::GameObject::Create("Plain Dialog");
  fp::GameObject* left = fp::GameObject::CreateChild("Left", templ->transform());
  templ->AddComponent<fp::Animator>();  // with no controller: nothing to play, so no wait
  auto* dialogTemplate = templ->AddComponent<Dialog>();
  dialogTemplate->m_Left = left->AddComponent<fp::Button>();

  fp::GameObject* canvas = fp::GameObject::Create("Menu");
  canvas->AddComponent<fp::RectTransform>();
  canvas->AddComponent<fp::Canvas>();
  canvas->AddComponent<fp::GraphicRaycaster>();
  fp::GameObject* quit = fp::GameObject::CreateChild("Quit", canvas->transform());
  auto* rt = quit->AddComponent<fp::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({200, 200});
  rt->SetSizeDelta({200, 100});
  quit->AddComponent<fp::ui::Image>();
  int opened = 0, answers = 0;
  quit->AddComponent<fp::Button>()->clicked().Add(fp::Callback<>::Lambda([&] {
    Dialog::OpenDialog(dialogTemplate, [&](bool) {
      ++answers;
      throw std::runtime_error("the answer failed");
    });
    ++opened;
  }));

  Tap({200, 200});
  Tap({200, 200});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(world.log().Count("[ERROR] [UI] Exception in Button.OnPointerClick on \"Quit\": "
                              "You can't open two dialogs at the same time"),
            1);
  world.Step();  // the game goes on

  // An answer whose callback throws still lets the dialog go (at once: its
  // animator has no closing animation).
  Dialog* dialog = Dialog::dialogCurrentOpened();
  ASSERT_TRUE(dialog);
  EXPECT_THROW(dialog->m_Left->Press(), std::runtime_error);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(Dialog::dialogCurrentOpened(), nullptr);
  Tap({200, 200});
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace fp::game::test
