// The level selector on the test packages (Meadow: L01 L02; Forest: L03 L02 L04;
// Peaks: L05) and on packages made in code: entries built from the two
// templates, the unlock repair, the scroll target, the shake, a missing
// package; and the package entries' progress.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "game/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/PackageItem.h"
#include "game/flow/PackageItemMobile.h"
#include "game/progress/FileHelper.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/uinav/PanelExplicitNavigation.h"
#include "game/util/PoolObject.h"
#include "tests/game/flow/PackagesWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fp::game::test {
namespace {

// "<prefix>" and `n` in `digits` digits.
std::string Numbered(const char* prefix, int n, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%0*d", prefix, digits, n);
  return buf;
}

fp::RectTransform* Rect(fp::GameObject* go, fp::Vector2 size, fp::Vector2 anchor = {0, 1}) {
  auto* rt = go->GetComponent<fp::RectTransform>();
  if (!rt) rt = go->AddComponent<fp::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  return rt;
}

fp::GameObject* Child(const std::string& name, fp::GameObject* parent) {
  fp::GameObject* go = fp::GameObject::CreateChild(name, parent->transform());
  go->AddComponent<fp::RectTransform>();
  return go;
}

// A 400 x 200 view over a grid of 100 x 100 cells, three to a row, 10 apart;
// the templates carry every child the entries look for ("Item_Locked" only its
// number). Left inactive: Open or Show wakes it.
CompleteListLevelSelector* MakeSelectorUi(PackageData* pack, fp::Text*& title) {
  fp::GameObject* canvas = fp::GameObject::Create("Canvas");
  canvas->AddComponent<fp::RectTransform>();
  canvas->AddComponent<fp::Canvas>();
  fp::GameObject* root = Child("Selector", canvas);
  root->SetActive(false);
  Rect(root, {400, 200});
  auto* view = root->AddComponent<fp::ScrollRect>();
  view->SetMovementType(fp::MovementType::Clamped);
  view->SetInertia(false);
  view->SetHorizontal(false);
  fp::GameObject* port = Child("Viewport", root);
  view->SetViewport(Rect(port, {400, 200}));
  fp::GameObject* content = Child("Content", port);
  view->SetContent(Rect(content, {400, 0}));
  auto* grid = content->AddComponent<fp::GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  grid->SetSpacing({10, 10});
  grid->SetConstraint(fp::GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  content->AddComponent<fp::ContentSizeFitter>()->SetVerticalFit(fp::FitMode::PreferredSize);

  fp::GameObject* item = Child("Item", content);
  item->AddComponent<fp::Button>();
  fp::GameObject* thumb = Child("Thumbnail", Child("Fill", item));
  thumb->AddComponent<fp::ui::Image>();
  thumb->AddComponent<fp::AspectRatioFitter>();
  Child("Flag", item)->AddComponent<fp::ui::Image>();
  Child("Text", item)->AddComponent<fp::Text>();
  fp::GameObject* locked = Child("Item_Locked", content);
  locked->AddComponent<fp::Button>();
  Child("Text", locked)->AddComponent<fp::Text>();

  title = Child("Title", canvas)->AddComponent<fp::Text>();
  auto* selector = root->AddComponent<CompleteListLevelSelector>();
  selector->scrollRect = view;
  selector->m_Pack = pack;
  selector->m_Title = title;
  return selector;
}

class LevelSelector : public ::testing::Test {
protected:
  void SetUp() override {
    packages = std::make_unique<PackagesWorld>(std::vector<std::string>{"Title", "L01", "L02", "L03", "L04", "L05"});
    world = packages->world.get();
    ASSERT_TRUE(world->Start("Title"));
    LevelDataHelper::ClearCheckpoint();
    fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
        [this](fp::Scene s, fp::LoadSceneMode) { loads.push_back(s.name()); }));
  }
  void TearDown() override { packages.reset(); }

  CompleteListLevelSelector* MakeSelector(PackageData* pack) { return MakeSelectorUi(pack, title); }
  // Wakes the selector and lets its build run to the end.
  void Show(CompleteListLevelSelector* selector) {
    selector->gameObject()->SetActive(true);
    world->Step(3);
  }
  static std::vector<fp::GameObject*> Entries(CompleteListLevelSelector* selector) {
    std::vector<fp::GameObject*> out;
    fp::Transform* c = selector->contents()->transform();
    for (int i = 0; i < c->childCount(); ++i) out.push_back(c->GetChild(i)->gameObject());
    return out;
  }
  static CompleteListLevelSelector::Item* ItemOf(fp::GameObject* entry) {
    return entry->GetComponent<CompleteListLevelSelector::Item>();
  }
  static std::string NumberOf(fp::GameObject* entry) {
    fp::Transform* t = entry->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<fp::Text>()->text() : "?";
  }
  // Which template the entry was copied from: only "Item" has a flag.
  static std::string KindOf(fp::GameObject* entry) { return entry->transform()->Find("Flag") ? "open" : "locked"; }
  static PackageData* Pack(const std::string& name) { return PackageDataHelper::GetPackageDataByName(name); }
  // A package of `n` levels "K01".. made in code (in no registry).
  static PackageData* MadePack(int n) {
    auto* pack = fp::Asset::CreateInstance<PackageData>();
    for (int i = 1; i <= n; ++i) pack->scenes.push_back(GameSceneAsset{Numbered("K", i, 2)});
    pack->RebuildIndex();
    return pack;
  }
  std::string Errors() const {
    std::string out;
    for (const fp::LogRecord& r : world->log().records())
      if (r.severity >= fp::LogSeverity::Warning) out += r.text + "\n";
    return out;
  }
  bool SavedOnDisk(const std::string& level) const {
    return std::filesystem::exists(FileHelper::FullPath(LevelDataHelper::GetLevelDataSerializationId(level), true));
  }

  std::unique_ptr<PackagesWorld> packages;
  fp::test::TestWorld* world = nullptr;
  fp::Text* title = nullptr;
  std::vector<std::string> loads;
};

TEST_F(LevelSelector, BuildsOpenAndLockedEntriesWithNumbersFlagAndSelection) {
  // Forest: L03 L02 L04, nothing saved, the checkpoint on L02: the repair
  // opens it, the first level is open anyway, L04 stays locked.
  LevelDataHelper::SetCheckpoint("L02");
  CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
  Show(selector);
  ASSERT_TRUE(selector->done) << Errors();
  EXPECT_EQ(title->text(), Pack("Forest")->GetTitle());

  std::vector<fp::GameObject*> entries = Entries(selector);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(KindOf(entries[0]), "open");
  EXPECT_EQ(KindOf(entries[1]), "open");
  EXPECT_EQ(KindOf(entries[2]), "locked");
  EXPECT_EQ(NumberOf(entries[0]), "01");
  EXPECT_EQ(NumberOf(entries[2]), "03");
  EXPECT_FALSE(ItemOf(entries[0])->checkpoint());
  EXPECT_TRUE(ItemOf(entries[1])->checkpoint());
  EXPECT_EQ(selector->here.get(), entries[1]);
  EXPECT_EQ(fp::EventSystem::current()->currentSelectedGameObject(), entries[1]);
  // The templates are out of the grid, in the inactive holder.
  ASSERT_NE(selector->prefabs.get(), nullptr);
  EXPECT_FALSE(selector->prefabs->activeSelf());
  EXPECT_NE(selector->prefabs->transform()->Find("Item"), nullptr);
  EXPECT_NE(selector->prefabs->transform()->Find("Item_Locked"), nullptr);

  // A locked entry loads nothing; an open one loads its level once, however
  // often it is pressed. (The menu is kept across the load here, so the
  // selector is still there for the second press.)
  fp::Object::DontDestroyOnLoad(selector->transform()->root()->gameObject());
  entries[2]->GetComponent<fp::Button>()->Press();
  world->Step();
  EXPECT_TRUE(loads.empty());
  entries[1]->GetComponent<fp::Button>()->Press();
  entries[0]->GetComponent<fp::Button>()->Press();
  world->Step(3);
  EXPECT_EQ(loads, std::vector<std::string>{"L02"});
}

TEST_F(LevelSelector, RepairsUnlockGapsAndSavesThemAtOnce) {
  struct Case {
    std::set<std::string> unlocked;
    std::string checkpoint;
    std::set<std::string> repaired;  // unlocked and on disk right after the build
    std::vector<std::string> kinds;  // L03 L02 L04
  };
  const Case cases[] = {
      {{"L03", "L04"}, "", {"L02"}, {"open", "open", "open"}},           // a gap before the furthest
      {{}, "L04", {"L04"}, {"open", "locked", "open"}},                   // a locked checkpoint, alone
      {{}, "", {}, {"open", "locked", "locked"}},                         // the first is open regardless
      {{"L02"}, "", {"L03"}, {"open", "open", "locked"}},                 // nothing after the furthest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkpoint + " / " + std::to_string(c.unlocked.size()) + " unlocked");
    TearDown();
    SetUp();
    for (const std::string& name : c.unlocked) {
      LevelDataHelper::GetLevelDataByName(name)->SetUnlocked(true);
      LevelDataHelper::GetLevelDataByName(name)->Save();
    }
    if (!c.checkpoint.empty()) LevelDataHelper::SetCheckpoint(c.checkpoint);
    CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
    Show(selector);
    std::vector<std::string> kinds;
    for (fp::GameObject* e : Entries(selector)) kinds.push_back(KindOf(e));
    EXPECT_EQ(kinds, c.kinds);
    for (const std::string name : {"L03", "L02", "L04"}) {
      if (c.unlocked.contains(name)) continue;
      EXPECT_EQ(SavedOnDisk(name), c.repaired.contains(name)) << name;
    }
    // The first level is opened for the next flush, not written at once.
    if (!c.unlocked.contains("L03") && !c.repaired.contains("L03")) {
      EXPECT_TRUE(LevelDataHelper::GetLevelDataByName("L03")->unlocked());
      EXPECT_FALSE(SavedOnDisk("L03"));
    }
  }
}

TEST_F(LevelSelector, NumbersHaveAtLeastTwoDigitsAndTheViewScrollsToAnEntry) {
  PackageData* pack = MadePack(12);
  for (const GameSceneAsset& s : pack->scenes) LevelDataHelper::GetLevelDataByName(s.name)->SetUnlocked(true);
  CompleteListLevelSelector* selector = MakeSelector(pack);
  Show(selector);
  std::vector<fp::GameObject*> entries = Entries(selector);
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_EQ(NumberOf(entries[8]), "09");
  EXPECT_EQ(NumberOf(entries[9]), "10");
  EXPECT_EQ(NumberOf(entries[11]), "12");

  // Four rows of 100 with 10 between: 430 high in a 200 view, 230 to scroll.
  // Row r sits r * 110 down; the target is how far of those 230 it lies.
  struct Case {
    int entry;
    float y;
  };
  for (const Case& c : {Case{0, 1.0f}, Case{4, 1 - 100.0f / 230}, Case{7, 1 - 210.0f / 230}, Case{11, 0.0f}}) {
    SCOPED_TRACE(c.entry);
    auto* rt = entries[c.entry]->GetComponent<fp::RectTransform>();
    std::optional<fp::Vector2> at = selector->ScrollTarget(rt);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 0, 1e-4);
    EXPECT_NEAR(at->y, c.y, 1e-4);
    selector->ContinueHere(rt);
    EXPECT_NEAR(selector->scrollRect->verticalNormalizedPosition(), c.y, 1e-3);
  }

  // The animated scroll goes there linearly over 0.4 s of game time.
  auto* last = entries[11]->GetComponent<fp::RectTransform>();
  selector->ContinueHere(entries[0]->GetComponent<fp::RectTransform>());
  selector->ContinueHereAnimation(last);
  world->StepSeconds(0.2);
  const float mid = selector->scrollRect->verticalNormalizedPosition();
  EXPECT_GT(mid, 0.3f);
  EXPECT_LT(mid, 0.7f);
  world->StepSeconds(0.3);
  EXPECT_NEAR(selector->scrollRect->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(LevelSelector, TheContentsPanelGetsExplicitNavigationOnceFilled) {
  PackageData* pack = MadePack(5);  // two rows: 0 1 2 / 3 4
  CompleteListLevelSelector* selector = MakeSelector(pack);
  auto* nav = selector->contents()->gameObject()->AddComponent<PanelExplicitNavigation>();
  nav->m_FristSelectedByDefault = false;
  Show(selector);
  std::vector<fp::GameObject*> entries = Entries(selector);
  ASSERT_EQ(entries.size(), 5u);
  auto target = [&entries](int i, fp::Ref<fp::Selectable> fp::Navigation::*dir) -> int {
    fp::Selectable* s = (entries[size_t(i)]->GetComponent<fp::Button>()->navigation().*dir).get();
    for (size_t k = 0; k < entries.size(); ++k)
      if (s && entries[k] == s->gameObject()) return int(k);
    return -1;
  };
  EXPECT_EQ(entries[0]->GetComponent<fp::Button>()->navigation().m_Mode, fp::NavigationMode::Explicit);
  EXPECT_EQ(target(0, &fp::Navigation::m_SelectOnRight), 1);
  EXPECT_EQ(target(0, &fp::Navigation::m_SelectOnDown), 3);
  EXPECT_EQ(target(4, &fp::Navigation::m_SelectOnUp), 1);
  EXPECT_EQ(target(2, &fp::Navigation::m_SelectOnRight), -1);
}

TEST_F(LevelSelector, AListThatFitsHasNoScrollTarget) {
  CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
  Show(selector);
  auto* rt = Entries(selector).back()->GetComponent<fp::RectTransform>();
  EXPECT_FALSE(selector->ScrollTarget(rt).has_value());
  const float before = selector->scrollRect->verticalNormalizedPosition();
  selector->ContinueHere(rt);
  EXPECT_EQ(selector->scrollRect->verticalNormalizedPosition(), before);
}

TEST_F(LevelSelector, ALockedEntryShakesAndASecondPressDoesNotMoveItsRestingPlace) {
  CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
  Show(selector);
  fp::GameObject* locked = Entries(selector)[2];
  auto* rt = locked->GetComponent<fp::RectTransform>();
  const fp::Vector2 rest = rt->anchoredPosition();

  auto* button = locked->GetComponent<fp::Button>();
  button->Press();
  float moved = 0;
  for (int i = 0; i < 6; ++i) {
    world->Step();
    moved = std::max(moved, std::abs(rt->anchoredPosition().x - rest.x));
    EXPECT_EQ(rt->anchoredPosition().y, rest.y);  // the magnitude has no y
  }
  EXPECT_GT(moved, 1.0f);
  EXPECT_LE(moved, 20.0f + 1e-3f);
  button->Press();  // mid-shake: the new shake starts from where the entry rests
  world->StepSeconds(selector->m_ShakeDuration + 0.1);
  EXPECT_NEAR(rt->anchoredPosition().x, rest.x, 1e-4);

  selector->m_ShakeEnabled = false;
  button->Press();
  world->Step(3);
  EXPECT_EQ(rt->anchoredPosition(), rest);
}

TEST_F(LevelSelector, ADamagedRecordIsReportedAndTheLevelStartsFresh) {
  // L04's record is unreadable; L03 (before it) was saved unlocked.
  LevelDataHelper::GetLevelDataByName("L03")->SetUnlocked(true);
  LevelDataHelper::GetLevelDataByName("L03")->Save();
  {
    std::ofstream bad(FileHelper::FullPath(LevelDataHelper::GetLevelDataSerializationId("L04"), true),
                      std::ios::binary);
    bad << "not a record at all";
  }
  CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
  Show(selector);
  EXPECT_TRUE(selector->done);
  EXPECT_NE(Errors().find("L04"), std::string::npos) << Errors();
  std::vector<fp::GameObject*> entries = Entries(selector);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(KindOf(entries[0]), "open");
  EXPECT_EQ(KindOf(entries[2]), "locked");
  EXPECT_FALSE(LevelDataHelper::GetLevelDataByName("L04")->unlocked());
}

TEST_F(LevelSelector, WithoutAPackageItReportsAndBuildsNothing) {
  CompleteListLevelSelector* selector = MakeSelector(nullptr);
  Show(selector);
  EXPECT_NE(Errors().find("Package is empty or null"), std::string::npos);
  EXPECT_FALSE(selector->done);
  EXPECT_TRUE(Entries(selector).empty());
}

TEST_F(LevelSelector, ReopeningKeepsTheListAndTheSelectionAnotherPackageRebuilds) {
  LevelDataHelper::SetCheckpoint("L03");
  CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
  Show(selector);
  std::vector<fp::GameObject*> first = Entries(selector);
  ASSERT_EQ(first.size(), 3u);
  fp::EventSystem* events = fp::EventSystem::current();
  events->SetSelectedGameObject(first[2]);
  selector->gameObject()->SetActive(false);
  EXPECT_EQ(selector->here.get(), first[2]);
  Show(selector);
  EXPECT_EQ(Entries(selector), first);  // not rebuilt
  EXPECT_EQ(events->currentSelectedGameObject(), first[2]);

  // Peaks has no checkpoint: the entry remembered from Forest is not selected
  // (it went back to its pool and may come out again as any level).
  events->SetSelectedGameObject(first[0]);
  selector->gameObject()->SetActive(false);
  selector->SetPack(Pack("Peaks"));
  events->SetSelectedGameObject(nullptr);
  Show(selector);
  std::vector<fp::GameObject*> second = Entries(selector);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(selector->here.get(), nullptr);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  // The old entries went back to their pools, the first one freed last, so it
  // is the first handed out again.
  EXPECT_EQ(second[0], first[0]);
}

// Package entries: Forest (L03 L02 L04) with records as given.
class PackageEntry : public LevelSelector {
protected:
  void Record(const std::string& level, bool played, bool complete) {
    LevelData* r = LevelDataHelper::GetLevelDataByName(level);
    r->SetPlayed(played);
    r->SetComplete(complete);
  }
  fp::GameObject* Mark(const std::string& name) { return fp::GameObject::Create(name); }
};

TEST_F(PackageEntry, ShowsProgressFlagAndNewMarkInBothVariants) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> records;  // 1 played, 2 complete
    std::string checkpoint;
    bool news, progress, flag;
    std::string text;
    float fill;
  };
  const Case cases[] = {
      {"nothing played", {}, "L03", true, false, false, "", 1},
      {"played, none complete", {{"L03", 1}}, "", false, true, false, "0/3", 0},
      {"two complete, checkpoint inside", {{"L03", 2}, {"L02", 2}}, "L04", false, true, true, "2/3", 2.0f / 3},
      {"complete, checkpoint elsewhere", {{"L03", 2}}, "L05", false, true, false, "1/3", 1.0f / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (const auto& [level, state] : c.records) Record(level, state >= 1, state == 2);
    if (!c.checkpoint.empty()) LevelDataHelper::SetCheckpoint(c.checkpoint);

    // Phone.
    fp::GameObject* go = fp::GameObject::Create("Phone");
    go->SetActive(false);
    auto* phone = go->AddComponent<PackageItemMobile>();
    phone->m_Pack = Pack("Forest");
    phone->m_News = Mark("News");
    phone->m_Progress = Mark("Progress");
    phone->m_Flag = Mark("Flag");
    phone->m_Flag->SetActive(false);  // as authored: the phone entry only ever shows it
    phone->m_ProgressText = Mark("Text")->AddComponent<fp::Text>();
    phone->m_ProgressTextAlt = Mark("TextAlt")->AddComponent<fp::Text>();
    auto* bar = Mark("Bar")->AddComponent<fp::ui::Image>();
    bar->SetFillAmount(1);
    phone->m_ProgressBar = bar;
    phone->m_Title = Mark("Title")->AddComponent<fp::Text>();
    go->SetActive(true);
    EXPECT_EQ(phone->m_News->activeSelf(), c.news);
    EXPECT_EQ(phone->m_Progress->activeSelf(), c.progress);
    EXPECT_EQ(phone->m_Flag->activeSelf(), c.flag);
    EXPECT_EQ(phone->m_ProgressText->text(), c.text);
    EXPECT_EQ(phone->m_ProgressTextAlt->text(), c.text);
    EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5);
    EXPECT_EQ(phone->m_Title->text(), Pack("Forest")->GetTitle());

    // Desktop, with a shared material on its icon that must stay untouched.
    fp::Material* shared = fp::Material::Create("UI", "Shared");
    shared->SetFloat("_Saturation", 0);
    fp::GameObject* dgo = fp::GameObject::Create("Desktop");
    dgo->SetActive(false);
    auto* desk = dgo->AddComponent<PackageItem>();
    desk->m_Pack = Pack("Forest");
    desk->m_New = Mark("New");
    desk->m_Progress = Mark("Progress");
    desk->m_Progress->SetActive(false);
    desk->m_Flag = Mark("Flag");
    desk->m_ProgressText = Mark("Text")->AddComponent<fp::Text>();
    auto* icon = Mark("Icon")->AddComponent<fp::ui::Image>();
    icon->SetMaterial(shared);
    desk->m_Thumbnail = icon;
    dgo->SetActive(true);
    EXPECT_EQ(desk->m_New->activeSelf(), c.news);
    EXPECT_EQ(desk->m_Progress->activeSelf(), c.progress);
    EXPECT_EQ(desk->m_Flag->activeSelf(), c.flag);
    EXPECT_EQ(desk->m_ProgressText->text(), c.text);
    ASSERT_NE(icon->material(), shared);
    EXPECT_EQ(icon->material()->GetFloat("_Saturation"), 1);
    EXPECT_EQ(shared->GetFloat("_Saturation"), 0);
  }
}

TEST_F(PackageEntry, OpenShowsTheSelectorOnItsPackage) {
  CompleteListLevelSelector* selector = MakeSelector(Pack("Forest"));
  Show(selector);
  selector->gameObject()->SetActive(false);
  auto* entry = fp::GameObject::Create("Meadow")->AddComponent<PackageItemMobile>();
  entry->m_Pack = Pack("Meadow");
  entry->m_Selector = selector;
  entry->Open();
  world->Step(3);
  EXPECT_TRUE(selector->gameObject()->activeSelf());
  EXPECT_EQ(selector->Pack(), Pack("Meadow"));
  ASSERT_EQ(Entries(selector).size(), 2u);
  EXPECT_EQ(title->text(), Pack("Meadow")->GetTitle());
}

// The shipped packages and their thumbnail atlases: open entries show their
// level's picture at its shape, locked ones have none to show, and entries
// going back to the pools drop their picture.
TEST(LevelSelectorThumbnails, OpenEntriesShowTheirLevelsPicture) {
  RegisterGameTypes();
  const std::string data = testing::TempDir() + "/selector_thumbnails";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    fp::test::WorldOptions options;
    options.contentDir = FLAGPEAK_CONTENT_DIR;
    options.dataDir = data;
    fp::test::TestWorld world(options);
    world.AddScene("SelectorTest");
    fp::AssetDatabase::Install(world.engine());
    fp::EventSystem::Install(world.engine());
    world.engine().startup().Register(fp::StartupPhase::BeforeFirstSceneLoad, fp::startup::kLevelData, "levels",
                                      &LevelDataHelper::Init);
    world.engine().startup().Register(fp::StartupPhase::BeforeFirstSceneLoad, fp::startup::kPackageData,
                                      "packages", &PackageDataHelper::Init);
    ASSERT_TRUE(world.Start("SelectorTest"));
    ASSERT_GE(PackageDataHelper::packageCount(), 2);
    PackageData* first = PackageDataHelper::GetPackageData(0);
    PackageData* second = PackageDataHelper::GetPackageData(1);
    ASSERT_GE(first->sceneCount(), 2);
    LevelDataHelper::SetCheckpoint(first->GetScene(1)->name);  // first two open, the rest locked

    fp::Text* title = nullptr;
    CompleteListLevelSelector* selector = MakeSelectorUi(first, title);
    selector->gameObject()->SetActive(true);
    world.Step(3);
    fp::Transform* c = selector->contents()->transform();
    ASSERT_EQ(c->childCount(), first->sceneCount());
    for (int i = 0; i < c->childCount(); ++i) {
      const std::string scene = first->GetScene(i)->name;
      SCOPED_TRACE(scene);
      fp::GameObject* entry = c->GetChild(i)->gameObject();
      auto* item = entry->GetComponent<CompleteListLevelSelector::Item>();
      if (i >= 2) {
        EXPECT_EQ(entry->transform()->Find("Fill/Thumbnail"), nullptr);  // the locked template
        continue;
      }
      ASSERT_NE(item->thumbnail(), nullptr);
      EXPECT_EQ(item->thumbnail()->name(), "Thumb_" + scene);
      EXPECT_NEAR(item->m_Fitter->aspectRatio(), 16.0f / 9.0f, 0.01f);
    }

    // Another package: the open copies went back without their pictures, and
    // the one handed out again shows the new package's first level.
    fp::GameObject* firstOpen = c->GetChild(0)->gameObject();
    fp::GameObject* secondOpen = c->GetChild(1)->gameObject();
    selector->gameObject()->SetActive(false);
    selector->SetPack(second);
    selector->gameObject()->SetActive(true);
    world.Step(3);
    EXPECT_EQ(c->GetChild(0)->gameObject(), firstOpen);
    EXPECT_EQ(firstOpen->GetComponent<CompleteListLevelSelector::Item>()->thumbnail()->name(),
              "Thumb_" + second->GetScene(0)->name);
    EXPECT_NE(secondOpen->transform()->parent(), c);
    EXPECT_EQ(secondOpen->GetComponent<CompleteListLevelSelector::Item>()->thumbnail(), nullptr);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace fp::game::test
