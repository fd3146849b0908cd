/*
 * Builds the look-up tables for packages and levels in one pass at start-up, and the other methods
 * answer from them. Init clears the tables, hooks the preferences flush, drops packages without
 * levels, sorts the rest and unlocks the first level, then walks them in order to record owners,
 * numbers and successors. Look-ups made before Init find nothing. The tables hold plain pointers
 * to assets owned elsewhere, so they must not outlive those assets.
 */
#include "game/progress/PackageDataHelper.h"

#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PlayerPrefs.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace fp::game {
namespace {

// Built once per context by Init; packages are assets that live as long as it.
struct Registry {
  std::vector<PackageData*> orderedPackages;
  std::map<std::string, PackageData*> sortedByName;
  // Maps a level to the first package in order that lists it.
  std::map<std::string, PackageData*> sortedByLevelName;
  std::map<std::string, std::string> nextLevelNameSortedByLevelName;
  std::map<std::string, int> levelsGlobalIndex;
  bool autoSave = false;
};
Registry g;

}  // namespace

void PackageDataHelper::ResetStatics() { g = Registry(); }

void PackageDataHelper::EnableAutoSave() {
  // The flag lives in the registry, so clearing the registry also clears it and the next call
  // hooks the flush again.
  if (g.autoSave) return;
  g.autoSave = true;
  PlayerPrefs::InstantiatePlayerPrefs();
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Function(&Flush));
}

void PackageDataHelper::Init() {
  // A function-local static is initialised once per process, so the reset is registered a single
  // time however often Init runs.
  static const bool registered = (StaticResets::Add(&ResetStatics), true);
  (void)registered;
  g = Registry();
  EnableAutoSave();
  std::vector<PackageData*> loaded = Resources::LoadAll<PackageData>("Packages");
  Log::Info("PackageDataHelper, found {0} packs", loaded.size());
  // A package without levels has nothing to play and would break the first-level
  // and successor rules: it is left out.
  std::vector<PackageData*> packages;
  for (PackageData* p : loaded) {
    if (p->sceneCount() == 0)
      Log::Error("[ERROR] [LEVELS] Package \"{}\" has no levels; it is left out", p->name());
    else
      packages.push_back(p);
  }
  g.orderedPackages = packages;
  // By order; equal orders by asset name, so the result does not depend on the
  // order the folder was read in (compared, never subtracted: no overflow).
  std::stable_sort(g.orderedPackages.begin(), g.orderedPackages.end(), [](const PackageData* a, const PackageData* b) {
    // Orders 2 for "B", 1 for "Z" and 1 for "A" give A, Z, B.
    if (a->m_Order != b->m_Order) return a->m_Order < b->m_Order;
    return a->name() < b->name();
  });
  if (g.orderedPackages.empty()) {
    Log::Error("No packs found!");
  } else {
    // The level that can always be played is the first of the first package in
    // order, whatever order the files were read in.
    LevelData* first = LevelDataHelper::GetLevelDataByName(g.orderedPackages.front()->FristScene()->name);
    // The record is marked changed only if it was still locked, so on later starts the save below
    // normally finds nothing to write.
    first->SetUnlocked(true);
    first->Save();
  }
  // Numbers run on across packages. With a first package of L1, L2 and a second of L3, the levels
  // get 0, 1 and 2; L1 leads to L2, L2 crosses over to L3, and L3 gets no successor entry, which
  // is how GetNextLevel knows the end.
  int globalIndex = 0;
  for (size_t p = 0; p < g.orderedPackages.size(); ++p) {
    PackageData* pack = g.orderedPackages[p];
    g.sortedByName.emplace(pack->name(), pack);
    for (int s = 0; s < pack->sceneCount(); ++s) {
      const std::string& level = pack->GetScene(s)->name;
      // Skipping before the counter moves keeps the numbers free of gaps, and the level keeps the
      // owner, number and successor of its first listing.
      if (g.sortedByLevelName.count(level)) continue;  // owned by an earlier package
      g.sortedByLevelName[level] = pack;
      g.levelsGlobalIndex[level] = globalIndex++;
      if (s + 1 < pack->sceneCount())
        g.nextLevelNameSortedByLevelName[level] = pack->GetScene(s + 1)->name;
      else if (p + 1 < g.orderedPackages.size())
        g.nextLevelNameSortedByLevelName[level] = g.orderedPackages[p + 1]->FristScene()->name;
    }
  }
}

int PackageDataHelper::packageCount() { return static_cast<int>(g.orderedPackages.size()); }

// Counts distinct level names, so a level listed by two packages counts once and the total can be
// lower than the sum of the packages' scene counts.
int PackageDataHelper::totalLevels() { return static_cast<int>(g.levelsGlobalIndex.size()); }

PackageData* PackageDataHelper::GetPackageData(int index) {
  if (index < 0 || index >= packageCount()) return nullptr;
  return g.orderedPackages[static_cast<size_t>(index)];
}

// Compares pointers, not names; null or a package left out at start-up gives -1.
int PackageDataHelper::FindPackageIndex(const PackageData* pack) {
  auto it = std::find(g.orderedPackages.begin(), g.orderedPackages.end(), pack);
  return it == g.orderedPackages.end() ? -1 : static_cast<int>(it - g.orderedPackages.begin());
}

PackageData* PackageDataHelper::GetPackageDataByName(const std::string& packageName) {
  auto it = g.sortedByName.find(packageName);
  return it == g.sortedByName.end() ? nullptr : it->second;
}

PackageData* PackageDataHelper::GetPackageDataByLevel(const std::string& levelName) {
  auto it = g.sortedByLevelName.find(levelName);
  return it == g.sortedByLevelName.end() ? nullptr : it->second;
}

int PackageDataHelper::GetLevelsGlobalIndex(const std::string& levelName) {
  auto it = g.levelsGlobalIndex.find(levelName);
  return it == g.levelsGlobalIndex.end() ? -1 : it->second;
}

// A listed package has at least one level, so the result is null only when the list is empty.
const GameSceneAsset* PackageDataHelper::GetFristLevel() {
  return g.orderedPackages.empty() ? nullptr : g.orderedPackages.front()->FristScene();
}

// The output string is left untouched when the result is false.
bool PackageDataHelper::GetNextLevel(const std::string& currentLevel, std::string& nextLevel) {
  auto it = g.nextLevelNameSortedByLevelName.find(currentLevel);
  if (it == g.nextLevelNameSortedByLevelName.end()) return false;
  nextLevel = it->second;
  return true;
}

const std::vector<PackageData*>& PackageDataHelper::ListPackages() { return g.orderedPackages; }

std::string PackageDataHelper::GetPackageDataSerializationId(const std::string& name) {
  return "PackageData(" + name + ")";
}

// Runs before the preferences are written, so the marks set here go out with that same write.
void PackageDataHelper::Flush() {
  Log::Info("PackageDataHelper.Flush");
  for (auto& [name, pack] : g.sortedByName) pack->Save();
}

}  // namespace fp::game
