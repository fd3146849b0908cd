// The in-game menus' small parts: the pause menu's frozen time, the HUD panel's
// toggle and auto-close, leaving a level forwards (next level, or the end
// screen with its package noted), the end screen's pages, and the fading
// highlight. On tests/data/packages (Meadow: L01 L02; Forest: L03 L02 L04), every
// scene built in code and no transition object (changes load at once).

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/ActionNextLevel.h"
#include "game/flow/ActionPause.h"
#include "game/flow/EndMenu.h"
#include "game/flow/Hud.h"
#include "game/flow/OptionsScript.h"
#include "game/flow/PageBehaviour.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SimpleHighlight.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "tests/game/flow/PackagesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fp::game::test {
namespace {

class InGameMenus : public ::testing::Test {
protected:
  InGameMenus()
      : packages({"Title", "HUD_Mobile", "L01", "L02", "L03", "L04", "L05", "End"}), world(packages.world.get()) {
    EndMenu::PlayedPack = nullptr;
  }
  ~InGameMenus() override { EndMenu::PlayedPack = nullptr; }
  std::string Active() const { return fp::SceneManager::GetActiveScene().name(); }

  PackagesWorld packages;
  fp::test::TestWorld* world;
};

TEST_F(InGameMenus, ThePauseMenuFreezesTimeAndGivesBackTheScaleItFound) {
  ASSERT_TRUE(world->Start("L01"));
  fp::Time::SetTimeScale(0.5f);  // already slowed
  PauseMenu::Open();
  PauseMenu::Open();  // one menu at a time
  world->Step();
  std::vector<PauseMenu*> menus = fp::FindObjectsOfType<PauseMenu>();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(fp::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(menus[0]->timeScale(), 0.5f);
  EXPECT_FALSE(menus[0]->ignoreInput());
  menus[0]->Continue();  // no closing animation here: input stops, the menu stays
  EXPECT_TRUE(menus[0]->ignoreInput());
  fp::Object::Destroy(menus[0]->gameObject());
  world->Step();
  EXPECT_FLOAT_EQ(fp::Time::timeScale(), 0.5f);
  fp::Time::SetTimeScale(1);
}

// The HUD's pause button is out of sight under a page (the title over the first
// level), but its back key and Start still reach it: no pause then.
TEST_F(InGameMenus, ThePauseButtonDoesNothingWhileAPageIsShown) {
  ASSERT_TRUE(world->Start("L01"));
  auto* pause = fp::GameObject::Create("Pause")->AddComponent<ActionPause>();
  fp::GameObject* title = fp::GameObject::Create("Title");
  title->AddComponent<PageBehaviour>();
  world->Step();
  pause->Pause();
  world->Step();
  EXPECT_EQ(fp::FindObjectOfType<PauseMenu>(), nullptr);
  EXPECT_EQ(fp::Time::timeScale(), 1.0f);
  title->SetActive(false);  // hidden, still on the page stack
  pause->Pause();
  world->Step();
  PauseMenu* menu = fp::FindObjectOfType<PauseMenu>();
  ASSERT_NE(menu, nullptr);
  fp::Object::Destroy(menu->gameObject());
  world->Step();
  fp::Time::SetTimeScale(1);
}

TEST_F(InGameMenus, TheOptionsButtonMakesOnePanelAtATime) {
  ASSERT_TRUE(world->Start("L01"));
  fp::GameObject* first = OptionsScript::Open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(OptionsScript::Open(), first);
  world->Step();
  EXPECT_EQ(fp::FindObjectsOfType<fp::Canvas>().size(), 1u);
  fp::Ref<fp::GameObject> firstRef = first;
  fp::Object::Destroy(first);
  world->Step();
  ASSERT_FALSE(firstRef);
  EXPECT_NE(OptionsScript::Open(), nullptr);  // closed: the next click opens one again
  world->Step();
  EXPECT_EQ(fp::FindObjectsOfType<fp::Canvas>().size(), 1u);
}

TEST_F(InGameMenus, TheHudPanelTogglesAndClosesByItself) {
  ASSERT_TRUE(world->Start("L01"));
  fp::GameObject* go = fp::GameObject::Create("Hud");
  auto* hud = go->AddComponent<Hud>();
  world->Step();
  hud->Open();
  hud->Open();
  EXPECT_FALSE(hud->isOpen());  // twice in a row closes it
  hud->Open();
  world->StepSeconds(0.25);
  EXPECT_TRUE(hud->isOpen());
  hud->RestartTimeout();
  world->StepSeconds(0.25);
  EXPECT_TRUE(hud->isOpen());  // the wait started again
  world->StepSeconds(0.1);
  EXPECT_FALSE(hud->isOpen());
}

TEST_F(InGameMenus, NextGoesThroughThePackageThenToTheEndScreenWithIt) {
  ASSERT_TRUE(world->Start("L03"));
  auto* next = fp::GameObject::Create("Next")->AddComponent<ActionNextLevel>();
  world->Step();
  next->Next();
  next->Next();  // once per enable
  world->Step(2);
  EXPECT_EQ(Active(), "L02");  // Forest: L03, L02, L04

  ASSERT_TRUE(fp::SceneManager::LoadScene("L02"));
  fp::SceneManager::LoadScene("L04");
  world->Step();
  fp::Time::SetTimeScale(0);
  next = fp::GameObject::Create("Next")->AddComponent<ActionNextLevel>();
  world->Step();
  next->Next();
  world->Step(2);
  EXPECT_EQ(Active(), "End");
  EXPECT_EQ(fp::Time::timeScale(), 1.0f);
  ASSERT_NE(EndMenu::PlayedPack.get(), nullptr);
  EXPECT_EQ(EndMenu::PlayedPack->name(), "Forest");

  // A scene in no package has no next level: nothing loads.
  fp::SceneManager::LoadScene("Title");
  next = fp::GameObject::Create("Next")->AddComponent<ActionNextLevel>();
  world->Step();
  next->Next();
  world->Step(2);
  EXPECT_EQ(Active(), "Title");
  EXPECT_TRUE(world->log().Contains("belongs to no package", fp::LogSeverity::Warning));
}

TEST_F(InGameMenus, TheEndScreenSaysWhetherMorePackagesWait) {
  ASSERT_TRUE(world->Start("End"));
  struct Case {
    const char* pack;  // "" for none known
    EndMenu::Page page;
    bool secondPageAtOnce;
    bool icon;  // the package has one: shown; none: the image is switched off
  };
  const Case cases[] = {{"Meadow", EndMenu::Page::DiscoverNewChallegens, false, true},
                        {"Peaks", EndMenu::Page::MoreToCome, false, false},  // the last package by order
                        {"", EndMenu::Page::MoreToCome, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    EndMenu::PlayedPack = *c.pack ? PackageDataHelper::GetPackageDataByName(c.pack) : nullptr;
    fp::GameObject* root = fp::GameObject::Create("End Menu");
    root->SetActive(false);
    fp::GameObject* complete = fp::GameObject::Create("Complete");
    fp::GameObject* more = fp::GameObject::Create("More");
    more->SetActive(false);
    auto* title = fp::GameObject::Create("Title Text")->AddComponent<fp::Text>();
    auto* icon = fp::GameObject::Create("Icon")->AddComponent<fp::ui::Image>();
    auto* menu = root->AddComponent<EndMenu>();
    menu->m_CompleteImage = icon;
    menu->m_CompletePage = complete;
    menu->m_MorePage = more;
    menu->m_CompleteText = title;
    menu->m_CompleteString = "PACK_MEADOW";  // a text without "{0}" stays as it is
    root->SetActive(true);
    EXPECT_EQ(menu->m_EndType, c.page);
    if (!c.secondPageAtOnce) {
      EXPECT_EQ(title->text(), "Meadow");
      EXPECT_EQ(icon->enabled(), c.icon);
      EXPECT_EQ(icon->sprite() != nullptr, c.icon);
      world->StepSeconds(0.5);
      EXPECT_FALSE(more->activeSelf());
      menu->ContinueMore();
    }
    world->StepSeconds(0.2);
    EXPECT_FALSE(more->activeSelf());  // behind the flash for 0.3 s
    world->StepSeconds(0.15);
    EXPECT_TRUE(more->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    for (fp::GameObject* go : {root, complete, more, title->gameObject(), icon->gameObject()}) fp::Object::Destroy(go);
    world->Step();
  }
  EndMenu* menu = fp::GameObject::Create("End Menu")->AddComponent<EndMenu>();
  menu->m_Scene = "Title";
  world->Step();
  menu->Continue();
  menu->Continue();
  world->Step(2);
  EXPECT_EQ(Active(), "Title");
}

TEST_F(InGameMenus, AHighlightFadesByFrameAndGoesWhenTransparent) {
  ASSERT_TRUE(world->Start("L01"));
  fp::GameObject* go = fp::GameObject::Create("Flash");
  auto* sprite = go->AddComponent<fp::SpriteRenderer>();
  sprite->SetColor({1, 1, 1, 1});
  auto* fade = go->AddComponent<SimpleHighlight>();
  fade->Velocity = 0.5f;
  fade->TargetColor = {1, 0, 0, 0};
  fp::Ref<fp::GameObject> ref = go;
  world->Step();
  EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
  EXPECT_FLOAT_EQ(sprite->color().g, 0.5f);
  fade->Velocity = 1;  // all the way: transparent, and gone
  world->Step(2);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
}  // namespace fp::game::test
