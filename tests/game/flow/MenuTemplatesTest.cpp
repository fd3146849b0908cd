// The shipped pause menu and options page templates: the pause menu stops time
// while it is up, its buttons carry what they call, Continue removes it after
// its closing animation (real time) and the time scale comes back; both
// templates fit a portrait phone and a landscape desktop with touch targets of
// at least 48 dp, the options page opened from the pause menu draws above it, and
// touches reach the options page's controls.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/ActionChangeScene.h"
#include "game/flow/ActionMusicToggle.h"
#include "game/flow/OptionsPage.h"
#include "game/flow/OptionsScript.h"
#include "game/flow/PauseMenu.h"
#include "game/input/InputContext.h"
#include "tests/game/flow/ScriptedTouches.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fp::game::test {
namespace {

class MenuTemplates : public ::testing::Test {
protected:
  MenuTemplates() : world(Options()) {
    fp::AssetDatabase::Install(world.engine());
    fp::AnimationService::Install(world.engine());
    touches.Attach(fp::EventSystem::Install(world.engine()));
    world.AddScene("L01");
    world.Start("L01");
  }
  ~MenuTemplates() override { fp::Time::SetTimeScale(1); }
  static fp::test::WorldOptions Options() {
    RegisterGameTypes();
    fp::test::WorldOptions o;
    o.contentDir = FLAGPEAK_CONTENT_DIR;
    return o;
  }
  static fp::Vector4 Box(const fp::GameObject* o) {
    auto k = o->GetComponent<fp::RectTransform>()->GetWorldCorners();
    return {k[0].x, k[0].y, k[2].x, k[2].y};
  }
  static fp::GameObject* At(fp::GameObject* root, const char* path) {
    fp::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }

  void Tap(fp::Vector2 at) { touches.Tap(world, at); }
  // A point in 0..1 of an object's screen box (overlay canvases: world units are pixels).
  static fp::Vector2 Point(const fp::GameObject* o, float fx, float fy) {
    const fp::Vector4 b = Box(o);
    return {b.x + (b.z - b.x) * fx, b.y + (b.w - b.y) * fy};
  }

  fp::test::TestWorld world;
  ScriptedTouches touches;
};

TEST_F(MenuTemplates, PauseMenuStopsTimeAndContinueRemovesItAfterItsAnimation) {
  fp::Time::SetTimeScale(0.75f);
  PauseMenu::Open();
  world.Step();
  std::vector<PauseMenu*> menus = fp::FindObjectsOfType<PauseMenu>();
  ASSERT_EQ(menus.size(), 1u);
  fp::Ref<PauseMenu> menu = menus[0];
  EXPECT_EQ(fp::Time::timeScale(), 0);
  EXPECT_FALSE(menu->ignoreInput());
  fp::GameObject* root = menu->gameObject();
  // What each button is wired to.
  auto* menuButton = At(root, "Panel/Menu");
  ASSERT_NE(menuButton, nullptr);
  EXPECT_EQ(menuButton->GetComponent<ActionChangeScene>()->m_Scene, "Menus_Mobile");
  EXPECT_NE(At(root, "Panel/Restart")->GetComponent<ActionRestartScene>(), nullptr);
  EXPECT_NE(At(root, "Panel/Sound")->GetComponent<ActionMusicToggle>(), nullptr);
  auto* options = At(root, "Panel/Options")->GetComponent<OptionsScript>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->m_Button.get(), At(root, "Panel/Options")->GetComponent<fp::Button>());
  EXPECT_EQ(At(root, "Panel/Title")->GetComponent<fp::Text>()->text(), "Paused");

  world.StepSeconds(0.3);  // opened
  At(root, "Panel/Continue")->GetComponent<fp::Button>()->Press();
  EXPECT_TRUE(menu->ignoreInput());
  world.Step();
  ASSERT_TRUE(menu) << "it leaves by its animation, not at once";
  EXPECT_EQ(fp::Time::timeScale(), 0);
  world.StepSeconds(0.3);  // real time: the game's clock is stopped
  EXPECT_FALSE(menu);
  EXPECT_FLOAT_EQ(fp::Time::timeScale(), 0.75f);

  PauseMenu::Open();  // and another may come
  world.Step();
  EXPECT_EQ(fp::FindObjectsOfType<PauseMenu>().size(), 1u);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

// The pause menu opens on Continue; its focus ring and the Enter / A and Esc / B
// glyphs follow the kind of input in use, and touch shows none of them.
TEST_F(MenuTemplates, PauseMenuFocusAndHintsFollowTheKindOfInput) {
  InputContext* context = InputContext::Instance();
  PauseMenu::Open();
  world.Step(2);
  fp::GameObject* root = fp::FindObjectOfType<PauseMenu>()->gameObject();
  fp::GameObject* cont = At(root, "Panel/Continue");
  ASSERT_EQ(fp::EventSystem::current()->currentSelectedGameObject(), cont) << "keys start on Continue";
  fp::GameObject* ring = At(cont, "Focus");
  fp::GameObject* back = At(cont, "Back Hint");
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(back, nullptr);
  fp::GameObject* options = At(root, "Panel/Options");
  auto glyph = [](fp::GameObject* o) -> const fp::Sprite* { return o->GetComponent<fp::ui::Image>()->sprite(); };
  auto sprite = [](const char* name) {
    return static_cast<fp::Sprite*>(fp::AssetDatabase::Current().Load(std::string("Textures/UI/") + name + ".sprite.json"));
  };
  struct Case {
    InputContext::InputType kind;
    bool shown;
    const char* submit;
    const char* cancel;
  };
  for (const Case& c : {Case{InputContext::InputType::Touch, false, "", ""},
                        Case{InputContext::InputType::Keyboard, true, "Hint Enter", "Hint Esc"},
                        Case{InputContext::InputType::Joystick, true, "Hint A", "Hint B"},
                        Case{InputContext::InputType::Touch, false, "", ""}}) {
    SCOPED_TRACE(int(c.kind));
    context->input = c.kind;
    world.Step();
    EXPECT_EQ(ring->activeSelf(), c.shown);
    EXPECT_EQ(back->activeSelf(), c.shown);
    EXPECT_FALSE(At(options, "Focus")->activeSelf()) << "only the focused button's ring";
    if (!c.shown) continue;
    EXPECT_EQ(glyph(At(ring, "Submit Hint")), sprite(c.submit));
    EXPECT_EQ(glyph(back), sprite(c.cancel));
    EXPECT_NE(sprite(c.submit), nullptr);
  }
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(MenuTemplates, BothFitPhoneAndDesktopWithLargeTargetsAndOptionsDrawAbovePause) {
  // 48 dp is 96 px on a 2x phone; the desktop draws at 1.5x.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    fp::RenderWorld::Current().SetScreenSize(w, h);
    PauseMenu::Open();
    world.StepSeconds(0.3);
    PauseMenu* menu = fp::FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    fp::GameObject* optionsPage = OptionsScript::Open();
    ASSERT_NE(optionsPage, nullptr);
    world.StepSeconds(0.3);
    EXPECT_GT(optionsPage->GetComponent<fp::Canvas>()->sortingOrder(),
              menu->GetComponent<fp::Canvas>()->sortingOrder());
    for (fp::GameObject* root : {menu->gameObject(), optionsPage}) {
      SCOPED_TRACE(root->name());
      const fp::Vector4 panel = Box(At(root, "Panel"));
      EXPECT_GE(panel.x, 0);
      EXPECT_GE(panel.y, 0);
      EXPECT_LE(panel.z, w);
      EXPECT_LE(panel.w, h);
      int controls = 0;
      for (fp::Selectable* s : root->GetComponentsInChildren<fp::Selectable>()) {
        const fp::Vector4 box = Box(s->gameObject());
        EXPECT_GE(box.w - box.y, 96) << s->gameObject()->name();
        EXPECT_GE(box.z - box.x, 96) << s->gameObject()->name();
        EXPECT_GE(box.x, panel.x - 0.5f) << s->gameObject()->name();
        EXPECT_LE(box.z, panel.z + 0.5f) << s->gameObject()->name();
        ++controls;
      }
      EXPECT_GE(controls, 5);
      for (fp::Text* t : root->GetComponentsInChildren<fp::Text>())
        EXPECT_GE(t->fontSize() * (panel.z - panel.x) / (root == optionsPage ? 660.0f : 560.0f), 28.0f)
            << t->gameObject()->name();
    }
    fp::Object::Destroy(optionsPage);
    fp::Object::Destroy(menu->gameObject());
    world.Step();
  }
}

TEST_F(MenuTemplates, TouchesReachTheOptionsControlsAndTheCloseButton) {
  fp::GameObject* panel = OptionsScript::Open();
  ASSERT_NE(panel, nullptr);
  fp::Ref<fp::GameObject> ref = panel;
  world.StepSeconds(0.3);
  auto* page = panel->GetComponent<OptionsPage>();
  // A tap anywhere on a slider's row-high rect, even off the thin track, jumps
  // the value there (the handle travels inside the ends, 28 units each).
  fp::GameObject* music = page->m_MusicVolume->gameObject();
  const fp::Vector4 box = Box(music);
  const float travel = (box.z - box.x) - 56;
  Tap({box.x + 28 + 0.75f * travel, box.y + 8});
  EXPECT_NEAR(page->m_MusicVolume->value(), 0.75f, 0.01f);
  Tap(Point(page->m_Portuguese->gameObject(), 0.5f, 0.5f));
  EXPECT_TRUE(page->m_Portuguese->isOn());
  EXPECT_FALSE(page->m_English->isOn());
  EXPECT_EQ(At(panel, "Panel/Titlebar/Title")->GetComponent<fp::Text>()->text(), "Opções");
  Tap(Point(page->m_English->gameObject(), 0.5f, 0.5f));
  EXPECT_EQ(At(panel, "Panel/Titlebar/Close/Text")->GetComponent<fp::Text>()->text(), "Close");
  // The veil takes taps outside the panel: nothing behind it, and the page stays.
  Tap({2, 2});
  ASSERT_TRUE(ref);
  Tap(Point(At(panel, "Panel/Titlebar/Close"), 0.5f, 0.5f));
  world.StepSeconds(0.3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game::test
