// The buttons that ask before they act, through the shipped dialog: leaving for
// another scene (or restarting this one) and quitting the game. Every scene is
// built in code and there is no transition object, so changes load at once.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/Locate/Localized.h"
#include "game/flow/ActionChangeScene.h"
#include "game/flow/Dialog/Dialog.h"
#include "game/flow/QuitScript.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

class MenuQuestions : public ::testing::Test {
protected:
  MenuQuestions() : world(Options()) {
    fp::AssetDatabase::Install(world.engine());
    fp::AnimationService::Install(world.engine());
    fp::EventSystem::Install(world.engine());
    for (const char* name : {"Menus", "Level"}) world.AddScene(name);
    world.Start("Level");
  }
  static fp::test::WorldOptions Options() {
    RegisterGameTypes();
    fp::test::WorldOptions o;
    o.contentDir = FLAGPEAK_CONTENT_DIR;
    return o;
  }
  std::string Active() const { return fp::SceneManager::GetActiveScene().name(); }
  // Answers the open dialog and lets its closing animation end.
  void Answer(bool yes) {
    Dialog* d = Dialog::dialogCurrentOpened();
    ASSERT_NE(d, nullptr);
    d->Result(yes);
    world.StepSeconds(0.5);
  }
  bool quitRequested() { return world.engine().app().quitRequested; }

  fp::test::TestWorld world;
};

TEST_F(MenuQuestions, LeavingAsksFirstAndGoesOnlyOnYes) {
  auto* leave = fp::GameObject::Create("Leave")->AddComponent<ActionChangeScene>();
  leave->m_Scene = "Menus";
  world.Step();
  leave->ChangeScene();
  Dialog* asked = Dialog::dialogCurrentOpened();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->m_Title->text(), Locate::Localized::GetString("EXIT_MENU_QUESTION_TITLE"));
  EXPECT_EQ(asked->m_BodyText->text(), Locate::Localized::GetString("EXIT_MENU_QUESTION"));
  EXPECT_EQ(asked->m_RightText->text(), Locate::Localized::GetString("NO"));
  Answer(false);
  EXPECT_EQ(Active(), "Level");
  leave->ChangeScene();
  Answer(true);
  EXPECT_EQ(Active(), "Menus");

  // Without the question it goes at once; a restart goes to its own scene.
  auto* restart = fp::GameObject::Create("Restart")->AddComponent<ActionRestartScene>();
  restart->m_UseConfirmDialog = BoolReference(false);
  restart->m_Scene = "Level";  // replaced by the scene it is in
  world.Step();
  int reloads = 0;
  fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
      [&reloads](fp::Scene s, fp::LoadSceneMode) { reloads += s.name() == "Menus"; }));
  restart->ChangeScene();
  world.Step();
  EXPECT_EQ(Active(), "Menus");
  EXPECT_EQ(reloads, 1);
}

TEST_F(MenuQuestions, QuitAsksOnceAndCancelGivesTheSelectionBack) {
  fp::GameObject* go = fp::GameObject::Create("Quit");
  go->SetActive(false);
  auto* button = go->AddComponent<fp::Button>();
  auto* quit = go->AddComponent<QuitScript>();
  quit->m_Button = button;
  go->SetActive(true);
  world.Step();

  button->Press();
  Dialog* asked = Dialog::dialogCurrentOpened();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->m_Title->text(), Locate::Localized::GetString("CONFIRM_DIALOG"));
  EXPECT_EQ(asked->m_LeftText->text(), Locate::Localized::GetString("YES"));
  EXPECT_EQ(asked->m_RightText->text(), Locate::Localized::GetString("CANCEL"));
  EXPECT_NO_THROW(quit->Quit());  // a second request while the question is open: ignored
  Answer(false);
  EXPECT_FALSE(quitRequested());
  EXPECT_EQ(fp::EventSystem::current()->currentSelectedGameObject(), go);

  button->Press();
  Answer(true);
  EXPECT_TRUE(quitRequested());
}

}  // namespace
}  // namespace fp::game::test
