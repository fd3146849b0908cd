// The menus' continue entry with its level picture, on tests/data/packages whose
// Forest atlas (L03 L02 L04) has only "Thumb_L03" (16 x 12), and whose other
// packages have no atlas.

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture2D.h"  // Sprite.h needs it complete
#include "engine/render/Sprite.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/flow/ContinueItem.h"
#include "game/progress/LevelDataHelper.h"
#include "tests/game/flow/PackagesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fp::game::test {
namespace {

// Plain pointers into the current scene, which own nothing: they are good only while the
// PackagesWorld that the entry was made in lives.
struct Entry {
  ContinueItem* item = nullptr;
  fp::ui::Image* thumb = nullptr;
  fp::AspectRatioFitter* fitter = nullptr;
  fp::RectTransform* menu = nullptr;
};

// A menu (a vertical layout) holding the entry; the entry's picture below it.
Entry MakeEntry() {
  Entry e;
  fp::GameObject* menu = fp::GameObject::Create("Menu");
  e.menu = menu->AddComponent<fp::RectTransform>();
  // Without forced expansion each row keeps its preferred height, which lets the gap be measured
  // exactly.
  menu->AddComponent<fp::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  fp::GameObject* entry = fp::GameObject::CreateChild("Continue", e.menu->transform());
  entry->AddComponent<fp::RectTransform>();
  fp::GameObject* picture = fp::GameObject::CreateChild("Thumbnail", entry->transform());
  picture->AddComponent<fp::RectTransform>();
  e.thumb = picture->AddComponent<fp::ui::Image>();
  e.fitter = picture->AddComponent<fp::AspectRatioFitter>();
  e.item = entry->AddComponent<ContinueItem>();
  // Set after the component is added but before the tests step the world, so the item's first
  // frame finds its picture.
  e.item->m_Thumbnail = e.thumb;
  return e;
}

std::unique_ptr<PackagesWorld> StartAt(const std::string& checkpoint) {
  // The scenes that Continue() may load have to be known to the world, the HUD among them.
  auto packages = std::make_unique<PackagesWorld>(
      std::vector<std::string>{"Title", "HUD_Mobile", "L01", "L02", "L03", "L04", "L05"});
  // The helper returns a value, so it cannot use ASSERT_TRUE, which returns without one.
  EXPECT_TRUE(packages->world->Start("Title"));
  if (checkpoint.empty())
    LevelDataHelper::ClearCheckpoint();
  else
    LevelDataHelper::SetCheckpoint(checkpoint);
  return packages;
}

TEST(ContinueItem, ShowsTheCheckpointsPictureAtItsAspectOrStaysWithoutOne) {
  struct Case {
    std::string checkpoint;
    std::string sprite;  // "" for no picture
    float aspect;        // the fitter's ratio afterwards
    std::string warning;
  };
  // Only L03 has a sprite, and its 16 x 12 pixels give a ratio of 1.3333. The others fail at
  // different points (no such sprite, no atlas, no package) and leave the ratio at 1.
  const Case cases[] = {
      {"L03", "Thumb_L03", 16.0f / 12.0f, ""},
      {"L04", "", 1.0f, "the thumbnails atlas of Forest has no sprite Thumb_L04"},
      {"L05", "", 1.0f, "package Peaks has no thumbnails atlas"},
      {"Title", "", 1.0f, "Title belongs to no package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("checkpoint " + c.checkpoint);
    // A new world for each case also means a new log, so a warning found below belongs to this
    // checkpoint.
    auto packages = StartAt(c.checkpoint);
    Entry e = MakeEntry();
    packages->world->Step();
    EXPECT_TRUE(e.item->gameObject()->activeSelf());
    EXPECT_EQ(e.item->checkpoint, c.checkpoint);
    EXPECT_EQ(e.thumb->sprite() ? e.thumb->sprite()->name() : std::string(), c.sprite);
    EXPECT_NEAR(e.fitter->aspectRatio(), c.aspect, 1e-4f);
    if (!c.warning.empty()) {
      EXPECT_TRUE(packages->world->log().Contains(c.warning, fp::LogSeverity::Warning));
    }
    // A missing picture is worth a warning but no error, and the entry stays usable.
    EXPECT_EQ(packages->world->log().ErrorCount(), 0);
  }
}

TEST(ContinueItem, HidesWithoutACheckpointAndTheMenuClosesTheGap) {
  auto packages = StartAt("");
  Entry e = MakeEntry();
  // Created after the entry, so the layout puts it underneath. Both get a height of 40, the
  // distance that the lower one should travel.
  auto* next = fp::GameObject::CreateChild("Options", e.menu->transform())->AddComponent<fp::RectTransform>();
  next->gameObject()->AddComponent<fp::LayoutElement>()->SetPreferredHeight(40);
  e.item->gameObject()->AddComponent<fp::LayoutElement>()->SetPreferredHeight(40);
  e.menu->SetSizeDelta({100, 200});
  // Lays the menu out at once, while the entry is still active, to record the position before it
  // hides.
  fp::LayoutRebuilder::ForceRebuildLayoutImmediate(e.menu);
  const float below = next->anchoredPosition().y;  // under the entry
  packages->world->Step(2);
  EXPECT_FALSE(e.item->gameObject()->activeSelf());
  // Positive y points up, so taking the place of a row 40 high adds 40.
  EXPECT_NEAR(next->anchoredPosition().y - below, 40.0f, 0.01f);  // moved up into the entry's place
  e.item->Continue();  // hidden, it goes nowhere
  packages->world->Step(3);
  // A level loaded in single mode would have replaced Title, so its presence after three frames
  // shows that nothing was loaded.
  EXPECT_TRUE(fp::SceneManager::GetSceneByName("Title").isLoaded());
}

TEST(ContinueItem, ContinueGoesToTheCheckpointOnceWithTheHudOnTop) {
  auto packages = StartAt("L04");
  std::vector<std::string> loads;
  // Added after Title has loaded, so the list holds only what Continue() brings in; a "+" marks an
  // additive load.
  fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
      [&](fp::Scene s, fp::LoadSceneMode m) { loads.push_back(s.name() + (m == fp::LoadSceneMode::Additive ? "+" : "")); }));
  Entry e = MakeEntry();
  packages->world->Step();
  e.item->Continue();
  // The second press comes before any frame has passed, as a double tap would, and must not queue
  // the level again: the list below has one L04 and one HUD.
  e.item->Continue();
  packages->world->Step(3);
  EXPECT_EQ(loads, (std::vector<std::string>{"L04", "HUD_Mobile+"}));
}

}  // namespace
}  // namespace fp::game::test
