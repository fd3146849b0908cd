// The shipped "Menus_Mobile" and "HUD_Mobile" scenes on a data folder of their
// own: the menus load clean and read right on a fresh folder and after some
// play, a tap on a package opens the level selector on it (a new package through
// its presentation page; the first level open, the rest locked) and a tap on
// the first level leads there; both scenes fit a portrait phone and landscape
// screens with touch targets of 48 dp; the HUD's pause button opens the pause
// menu while other taps pass to the level.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/Locate/Localized.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/ContinueScript.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/PackageItemMobile.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/Transition.h"
#include "game/flow/TransitionFade.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/progress/ProgressTypes.h"
#include "tests/game/flow/ShippedMenusWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fp::game::test {
namespace {

class ShippedMenus : public ::testing::Test, protected ShippedMenusWorld {
protected:
  ShippedMenus() : ShippedMenusWorld(true) {}
  static const fp::Text* TextAt(const char* path) {
    fp::GameObject* go = At(path);
    return go ? go->GetComponent<fp::Text>() : nullptr;
  }
  void Tap(fp::Vector2 at) { touches.Tap(world, at); }
};

TEST_F(ShippedMenus, LoadCleanAndReadRightOnAFreshFolderAndAfterPlay) {
  ASSERT_TRUE(world.Start("Menus_Mobile")) << Problems();
  world.Step(3);
  EXPECT_EQ(Problems(), "");
  ASSERT_GE(PackageDataHelper::packageCount(), 2);

  // Fresh: a new game, and every package is new, with its first level's picture.
  ASSERT_NE(TextAt("Main/Column/Continue/Text"), nullptr);
  EXPECT_EQ(TextAt("Main/Column/Continue/Text")->text(), Locate::Localized::GetString("NEW_GAME"));
  EXPECT_EQ(TextAt("Main/Column/Title")->text(), Locate::Localized::GetString("MENU_TITLE"));
  std::vector<PackageItemMobile*> entries = fp::FindObjectsOfType<PackageItemMobile>();
  ASSERT_EQ(static_cast<int>(entries.size()), PackageDataHelper::packageCount());
  for (PackageItemMobile* e : entries) {
    SCOPED_TRACE(e->gameObject()->name());
    ASSERT_NE(e->m_Pack.get(), nullptr);
    EXPECT_EQ(e->m_Pack.get(), PackageDataHelper::GetPackageDataByName(e->gameObject()->name()))
        << "the entry's package is the registry's";
    EXPECT_EQ(e->m_Selector.get(), Selector());
    EXPECT_EQ(e->m_Title->text(), e->m_Pack->GetTitle());
    EXPECT_TRUE(e->m_News->activeSelf());
    EXPECT_FALSE(e->m_Progress->activeSelf());
    EXPECT_FALSE(e->m_Flag->activeSelf());
    EXPECT_EQ(e->m_News->GetComponentInChildren<fp::Text>()->text(), Locate::Localized::GetString("NEW_PACKAGE"));
    const fp::Sprite* picture = e->m_Thumbnail->sprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->rect().width / picture->rect().height, 16.0f / 9.0f, 0.01f);
  }

  // Some play in the first package: its progress, bar and flag; the others stay new.
  PackageData* first = PackageDataHelper::GetPackageData(0);
  LevelDataHelper::GetLevelDataByName(first->GetScene(0)->name)->SetComplete(true);
  LevelDataHelper::GetLevelDataByName(first->GetScene(1)->name)->SetUnlocked(true);
  LevelDataHelper::GetLevelDataByName(first->GetScene(1)->name)->SetPlayed(true);
  LevelDataHelper::SetCheckpoint(first->GetScene(1)->name);
  ASSERT_TRUE(fp::SceneManager::LoadScene("Menus_Mobile"));
  world.Step(3);
  EXPECT_EQ(TextAt("Main/Column/Continue/Text")->text(), Locate::Localized::GetString("CONTINUE"));
  int playedEntries = 0;
  for (PackageItemMobile* e : fp::FindObjectsOfType<PackageItemMobile>()) {
    SCOPED_TRACE(e->gameObject()->name());
    const bool played = e->m_Pack.get() == first;
    EXPECT_EQ(e->m_News->activeSelf(), !played);
    EXPECT_EQ(e->m_Progress->activeSelf(), played);
    EXPECT_EQ(e->m_Flag->activeSelf(), played);
    if (played) {
      ++playedEntries;
      EXPECT_EQ(e->m_ProgressText->text(), "1/" + std::to_string(first->sceneCount()));
      EXPECT_NEAR(e->m_ProgressBar->fillAmount(), 1.0f / first->sceneCount(), 1e-4f);
    }
  }
  EXPECT_EQ(playedEntries, 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ShippedMenus, ATapOnAPackageOpensItsLevelsAndATapOnTheFirstLeadsThere) {
  fp::RenderWorld::Current().SetScreenSize(720, 1280);
  ASSERT_TRUE(world.Start("Menus_Mobile")) << Problems();
  world.Step(3);
  PackageData* second = PackageDataHelper::GetPackageData(1);
  CompleteListLevelSelector* selector = Selector();
  ASSERT_NE(selector, nullptr);
  EXPECT_FALSE(selector->gameObject()->activeSelf());

  Tap(Centre(fp::GameObject::Find(second->name())));  // new: its presentation page comes first
  world.Step();
  Tap(Centre(At("Package Presentation/Panel/Play Now")));
  world.StepSeconds(0.5);  // past the page's closing animation
  ASSERT_TRUE(selector->gameObject()->activeInHierarchy());
  EXPECT_EQ(selector->Pack(), second);
  EXPECT_EQ(TextAt("Level Selector/Panel/Titlebar/Title")->text(), second->GetTitle());

  // Back, then the first package: its first level open with its picture, the rest locked.
  Tap(Centre(At("Level Selector/Panel/Titlebar/Back")));
  EXPECT_FALSE(selector->gameObject()->activeSelf());
  PackageData* first = PackageDataHelper::GetPackageData(0);
  Tap(Centre(fp::GameObject::Find(first->name())));
  world.Step();
  Tap(Centre(At("Package Presentation/Panel/Play Now")));
  world.StepSeconds(0.5);  // past the page's closing animation
  ASSERT_TRUE(selector->gameObject()->activeInHierarchy());
  ASSERT_EQ(selector->Pack(), first);
  fp::Transform* grid = selector->contents()->transform();
  ASSERT_EQ(grid->childCount(), first->sceneCount());
  for (int i = 0; i < grid->childCount(); ++i) {
    SCOPED_TRACE(i);
    fp::GameObject* entry = grid->GetChild(i)->gameObject();
    const bool open = entry->transform()->Find("Fill/Thumbnail") != nullptr;
    EXPECT_EQ(open, i == 0);
    EXPECT_EQ(entry->transform()->Find("Text")->gameObject()->GetComponent<fp::Text>()->text(),
              (i < 9 ? "0" : "") + std::to_string(i + 1));
    if (open) {
      EXPECT_EQ(entry->GetComponent<CompleteListLevelSelector::Item>()->thumbnail()->name(), "Thumb_L01");
    }
  }

  // The veil takes taps meant for the column behind it.
  Tap(Centre(fp::GameObject::Find(second->name())));
  EXPECT_EQ(selector->Pack(), first);

  auto* fade = dynamic_cast<TransitionFade*>(Transition::current());
  ASSERT_NE(fade, nullptr);
  Tap(Centre(grid->GetChild(1)->gameObject()));  // locked: it shakes, nothing loads
  EXPECT_FALSE(fade->closing);
  Tap(Centre(grid->GetChild(0)->gameObject()));
  EXPECT_TRUE(fade->closing);
  EXPECT_EQ(fade->sceneNames, std::vector<std::string>{"L01"});
  EXPECT_EQ(Problems(), "");
}

TEST_F(ShippedMenus, FitPortraitAndLandscapeWithLargeTargets) {
  ASSERT_TRUE(world.Start("Menus_Mobile")) << Problems();
  world.Step();
  Selector()->SetPack(PackageDataHelper::GetPackageData(0));
  Selector()->gameObject()->SetActive(true);
  // 48 dp is 96 px on a 2x phone; 1280x720 draws 1:1 and 1920x1080 at 1.5x.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    fp::RenderWorld::Current().SetScreenSize(w, h);
    world.Step(3);
    for (const char* path : {"Main/Column", "Level Selector/Panel"}) {
      SCOPED_TRACE(path);
      const fp::Vector4 b = Box(At(path));
      EXPECT_GE(b.x, 0);
      EXPECT_GE(b.y, 0);
      EXPECT_LE(b.z, w);
      EXPECT_LE(b.w, h);
    }
    const fp::Vector4 view = Box(At("Level Selector/Panel/Scroll View"));
    int targets = 0;
    for (fp::Selectable* s : At("Main")->transform()->parent()->gameObject()->GetComponentsInChildren<fp::Selectable>()) {
      if (!s->gameObject()->activeInHierarchy()) continue;
      const fp::Vector4 b = Box(s->gameObject());
      EXPECT_GE(b.w - b.y, 96) << s->gameObject()->name();
      EXPECT_GE(b.z - b.x, 96) << s->gameObject()->name();
      if (s->GetComponent<CompleteListLevelSelector::Item>()) {
        EXPECT_GE(b.x, view.x - 0.5f) << "the grid stays inside its view's width";
        EXPECT_LE(b.z, view.z + 0.5f);
      }
      ++targets;
    }
    // Continue, two packages, options, quit, back, and the grid's entries.
    EXPECT_GE(targets, 6 + PackageDataHelper::GetPackageData(0)->sceneCount());
  }
}

// The HUD over a level: a tap on the pause button opens the pause menu, a tap
// anywhere else reaches the level's own full-screen catcher.
TEST_F(ShippedMenus, TheHudsPauseButtonPausesAndOtherTapsReachTheLevel) {
  int levelTaps = 0;
  world.AddScene("Level", [&levelTaps](fp::Scene) {
    fp::GameObject* root = fp::GameObject::Create("Level Canvas");
    root->AddComponent<fp::RectTransform>();
    root->AddComponent<fp::Canvas>();
    root->AddComponent<fp::GraphicRaycaster>();
    fp::GameObject* catcher = fp::GameObject::Create("Input Filter");
    catcher->transform()->SetParent(root->transform(), false);
    auto* r = catcher->AddComponent<fp::RectTransform>();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetSizeDelta({0, 0});
    catcher->AddComponent<fp::ui::Image>();
    catcher->AddComponent<fp::Button>()->clicked().Add(fp::Callback<>::Lambda([&levelTaps] { ++levelTaps; }));
  });
  ASSERT_TRUE(world.Start("Level"));
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    fp::RenderWorld::Current().SetScreenSize(w, h);
    levelTaps = 0;
    ASSERT_TRUE(fp::SceneManager::LoadScene("Level"));
    ASSERT_TRUE(fp::SceneManager::LoadScene("HUD_Mobile", fp::LoadSceneMode::Additive));
    world.Step(2);
    fp::GameObject* pause = fp::GameObject::Find("Pause");
    ASSERT_NE(pause, nullptr);
    const fp::Vector4 b = Box(pause);
    EXPECT_GE(b.w - b.y, 96);
    EXPECT_LE(b.z, w);
    EXPECT_LE(b.w, h);
    EXPECT_GT(b.x, w / 2) << "in the top right corner";
    EXPECT_GT(b.y, h / 2);

    for (fp::Vector2 at : {fp::Vector2{w / 2.0f, h / 2.0f}, fp::Vector2{b.x - 8, b.y - 8}, fp::Vector2{w - 4.0f, 4}})
      Tap(at);
    EXPECT_EQ(levelTaps, 3);
    EXPECT_EQ(fp::FindObjectOfType<PauseMenu>(), nullptr);
    Tap(Centre(pause));
    world.Step();
    EXPECT_EQ(levelTaps, 3);
    PauseMenu* menu = fp::FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(fp::Time::timeScale(), 0);
    fp::Object::Destroy(menu->gameObject());
    world.Step();
  }
  // (This world has no audio service: the pause menu's sound button warns it cannot read the volume.)
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game::test
