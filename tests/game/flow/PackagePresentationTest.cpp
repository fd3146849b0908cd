// The package icons and the package presentation page of the shipped
// "Menus_Mobile" on a data folder of its own: every package's icon loads as the
// sprite its entry shows; the page fills its texts from the package (and again
// when the package changes while it is shown), PlayNow closes it and opens the
// level selector on the package; a tap on a package never played opens the
// page, a tap on a played one the selector (its list at its top); the page fits
// every screen with its texts inside their boxes in both languages.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/Locate/Localized.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/ExcellentChoiceMenu.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/PackageItemMobile.h"
#include "game/flow/PageBehaviour.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/progress/ProgressTypes.h"
#include "tests/game/flow/ShippedMenusWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace fp::game::test {
namespace {

class PackagePresentation : public ::testing::Test, protected ShippedMenusWorld {
protected:
  PackagePresentation() : ShippedMenusWorld(false) {}
  void StartMenus() {
    ASSERT_TRUE(world.Start("Menus_Mobile")) << Problems();
    world.Step(3);
    ASSERT_GE(PackageDataHelper::packageCount(), 2);
    ASSERT_NE(Menu(), nullptr);
    ASSERT_NE(Selector(), nullptr);
  }
  void Tap(const fp::GameObject* o) {
    ASSERT_NE(o, nullptr);
    touches.Tap(world, Centre(o));
    world.Step(2);
  }
  // Past the page's opening or closing animation (real time).
  void Settle() { world.StepSeconds(0.5); }
  static ExcellentChoiceMenu* Menu() { return fp::FindObjectOfType<ExcellentChoiceMenu>(true); }
  static fp::Sprite* IconOf(const PackageData* pack) {
    return fp::Resources::Load<fp::Sprite>(pack->Icon().NameOnly());
  }
  static bool Stacked(const ExcellentChoiceMenu* menu) {
    auto pages = PageBehaviour::GetPages();
    return std::find(pages.begin(), pages.end(), menu->GetComponent<PageBehaviour>()) != pages.end();
  }
  // Plays the package's first level as far as the menus can tell.
  static void MarkPlayed(PackageData* pack) {
    LevelData* first = LevelDataHelper::GetLevelDataByName(pack->GetScene(0)->name);
    first->SetUnlocked(true);
    first->SetPlayed(true);
  }
};

// The icon is the package's own 16:9 picture, loaded by its file name, and the
// package's entry in the menus shows that very sprite.
TEST_F(PackagePresentation, EveryPackagesIconLoadsAndItsEntryShowsIt) {
  StartMenus();
  for (int i = 0; i < PackageDataHelper::packageCount(); ++i) {
    PackageData* pack = PackageDataHelper::GetPackageData(i);
    SCOPED_TRACE(pack->name());
    fp::Sprite* icon = IconOf(pack);
    ASSERT_NE(icon, nullptr) << pack->Icon().Name << " has no sprite Resources/" << pack->Icon().NameOnly();
    ASSERT_NE(icon->texture(), nullptr);
    EXPECT_EQ(icon->rect().width, icon->texture()->width()) << "the sprite is the whole picture";
    EXPECT_EQ(icon->rect().height, icon->texture()->height());
    EXPECT_NEAR(icon->rect().width / icon->rect().height, 16.0f / 9.0f, 0.01f);
    fp::GameObject* entry = fp::GameObject::Find(pack->name());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetComponent<PackageItemMobile>()->m_Thumbnail->sprite(), icon);
  }
  for (int i = 1; i < PackageDataHelper::packageCount(); ++i)
    EXPECT_NE(IconOf(PackageDataHelper::GetPackageData(i))->texture(),
              IconOf(PackageDataHelper::GetPackageData(0))->texture())
        << "each package has a picture of its own";
  EXPECT_EQ(Problems(), "");
}

TEST_F(PackagePresentation, EnablingFillsTheTextsAndAnotherPackageRefillsThem) {
  StartMenus();
  ExcellentChoiceMenu* menu = Menu();
  EXPECT_FALSE(menu->gameObject()->activeSelf()) << "shut until a new package is tapped";
  PackageData* first = PackageDataHelper::GetPackageData(0);
  PackageData* second = PackageDataHelper::GetPackageData(1);
  const std::string english = Locate::Localized::GetString("THANKS_FOR_CHOSING");
  ASSERT_NE(english.find("{0}"), std::string::npos);

  menu->SetPack(second);
  menu->gameObject()->SetActive(true);
  world.Step();
  EXPECT_EQ(menu->m_Title->text(), "Thanks for choosing\n" + second->GetTitle() + "!");
  EXPECT_EQ(menu->m_Description->text(), second->Description());
  EXPECT_NE(second->Description(), "???");
  EXPECT_EQ(menu->m_Image->sprite(), IconOf(second));
  EXPECT_TRUE(Stacked(menu)) << "the page is on the page stack";

  menu->SetPack(first);  // shown: refilled at once
  EXPECT_EQ(menu->m_Title->text(), "Thanks for choosing\n" + first->GetTitle() + "!");
  EXPECT_EQ(menu->m_Description->text(), first->Description());
  EXPECT_EQ(menu->m_Image->sprite(), IconOf(first));

  // The other language: filled in it on the next enable, the title in it too.
  Locate::Localized::Load("pt-BR");
  menu->gameObject()->SetActive(false);
  menu->gameObject()->SetActive(true);
  EXPECT_EQ(menu->m_Title->text(), "Obrigado por escolher\n" + first->GetTitle() + "!");
  EXPECT_NE(first->GetTitle(), first->name()) << "the title is the package's Portuguese one";
  EXPECT_EQ(menu->m_Description->text(), first->Description());
  EXPECT_EQ(Problems(), "");
}

TEST_F(PackagePresentation, PlayNowClosesThePageAndOpensTheSelectorOnThePackage) {
  StartMenus();
  ExcellentChoiceMenu* menu = Menu();
  CompleteListLevelSelector* selector = Selector();
  PackageData* second = PackageDataHelper::GetPackageData(1);
  selector->SetPack(PackageDataHelper::GetPackageData(0));
  menu->SetPack(second);
  menu->gameObject()->SetActive(true);
  world.Step();

  menu->PlayNow();
  EXPECT_TRUE(selector->gameObject()->activeSelf()) << "the levels come at once, under the leaving page";
  Settle();
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  EXPECT_FALSE(Stacked(menu));
  ASSERT_TRUE(selector->gameObject()->activeInHierarchy());
  EXPECT_EQ(selector->Pack(), second);
  EXPECT_EQ(selector->contents()->transform()->childCount(), second->sceneCount());
  EXPECT_EQ(selector->m_Title->text(), second->GetTitle());
  EXPECT_EQ(Problems(), "");
}

// Taps at a phone's size: a new package presents itself (Back leaves it, Play
// now goes on to its levels); once played, a tap opens its levels at once.
TEST_F(PackagePresentation, ANewPackagesTapOpensThePageAPlayedOnesTheSelector) {
  fp::RenderWorld::Current().SetScreenSize(720, 1280);
  StartMenus();
  ExcellentChoiceMenu* menu = Menu();
  CompleteListLevelSelector* selector = Selector();
  PackageData* first = PackageDataHelper::GetPackageData(0);
  PackageData* second = PackageDataHelper::GetPackageData(1);

  Tap(fp::GameObject::Find(second->name()));
  ASSERT_TRUE(menu->gameObject()->activeInHierarchy());
  EXPECT_EQ(menu->Pack(), second);
  EXPECT_FALSE(selector->gameObject()->activeSelf());
  Tap(At("Package Presentation/Panel/Back"));
  Settle();
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  EXPECT_FALSE(selector->gameObject()->activeSelf());

  Tap(fp::GameObject::Find(first->name()));
  ASSERT_TRUE(menu->gameObject()->activeInHierarchy());
  EXPECT_EQ(menu->Pack(), first);
  EXPECT_EQ(menu->m_Title->text(), "Thanks for choosing\n" + first->GetTitle() + "!");
  Tap(At("Package Presentation/Panel/Play Now"));
  Settle();
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  ASSERT_TRUE(selector->gameObject()->activeInHierarchy());
  EXPECT_EQ(selector->Pack(), first);
  Tap(At("Level Selector/Panel/Titlebar/Back"));
  EXPECT_FALSE(selector->gameObject()->activeSelf());

  // The second package played: the menus read it again, and its tap skips the page.
  MarkPlayed(second);
  ASSERT_TRUE(fp::SceneManager::LoadScene("Menus_Mobile"));
  world.Step(3);
  menu = Menu();
  selector = Selector();
  Tap(fp::GameObject::Find(second->name()));
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  ASSERT_TRUE(selector->gameObject()->activeInHierarchy());
  EXPECT_EQ(selector->Pack(), second);
  // Its levels start at the top of the list (more of them than the view holds), and stay there.
  world.StepSeconds(1);
  ASSERT_GT(selector->contents()->rect().height, selector->scrollRect->viewport()->rect().height);
  EXPECT_NEAR(selector->contents()->anchoredPosition().y, 0, 0.5f);
  EXPECT_EQ(Problems(), "");
}

// Inside the screen with 48 dp buttons at a portrait phone's size and on
// landscape screens; the thanks line and the description fit their boxes for
// every package in both languages (nothing is cut off).
TEST_F(PackagePresentation, FitsEveryScreenWithLargeButtonsAndWholeTexts) {
  StartMenus();
  ExcellentChoiceMenu* menu = Menu();
  menu->SetPack(PackageDataHelper::GetPackageData(0));
  menu->gameObject()->SetActive(true);
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    fp::RenderWorld::Current().SetScreenSize(w, h);
    Settle();  // past the opening animation, which grows the panel to its size
    const fp::Vector4 panel = Box(At("Package Presentation/Panel"));
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.z, w);
    EXPECT_LE(panel.w, h);
    int buttons = 0;
    for (fp::Selectable* s : menu->gameObject()->GetComponentsInChildren<fp::Selectable>()) {
      const fp::Vector4 b = Box(s->gameObject());
      EXPECT_GE(b.w - b.y, 96) << s->gameObject()->name();
      EXPECT_GE(b.z - b.x, 96) << s->gameObject()->name();
      ++buttons;
    }
    EXPECT_EQ(buttons, 2) << "Back and Play now";
    const fp::Vector4 icon = Box(menu->m_Image->gameObject());
    EXPECT_NEAR((icon.z - icon.x) / (icon.w - icon.y), 16.0f / 9.0f, 0.02f) << "the icon keeps its aspect";
  }
  for (const char* language : {"en-US", "pt-BR"}) {
    Locate::Localized::Load(language);
    for (int i = 0; i < PackageDataHelper::packageCount(); ++i) {
      menu->SetPack(PackageDataHelper::GetPackageData(i));
      for (fp::Text* t : {menu->m_Title.get(), menu->m_Description.get()}) {
        SCOPED_TRACE(std::string(language) + " " + menu->Pack()->name() + " " + t->gameObject()->name());
        t->CalculateLayoutInputHorizontal();
        t->CalculateLayoutInputVertical();
        EXPECT_LE(t->preferredHeight(), t->rectTransform()->rect().height) << t->text();
      }
    }
  }
}

}  // namespace
}  // namespace fp::game::test
