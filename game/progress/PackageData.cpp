/*
 * Binds the package's asset fields to their names and answers look-ups over its scene list.
 * Positions are read straight from the list, while names go through a hash that RebuildIndex
 * fills, so a change to the list stays unseen by name searches until that runs again.
 */
#include "game/progress/PackageData.h"

#include "game/Locate/Localized.h"
#include "game/progress/PackageDataHelper.h"
#include "game/progress/PlayerPrefs.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace fp::game {

void PackageData::Reflect(TypeBuilder<PackageData>& t) {
  t.Field("m_DisplayName", &PackageData::m_DisplayName)
      .Field("m_Icon", &PackageData::m_Icon)
      .Field("m_Order", &PackageData::m_Order)
      .Field("m_Video", &PackageData::m_Video)
      .Field("m_Description", &PackageData::m_Description)
      .Field("scenes", &PackageData::scenes)
      .Field("m_Music", &PackageData::m_Music);
}

// With scenes A, B, A the index holds A at 0 and B at 1; the list itself keeps three entries, so
// position 2 still returns the second A.
void PackageData::RebuildIndex() {
  scenesHash.clear();
  for (int i = 0; i < sceneCount(); ++i) {
    const std::string& n = scenes[static_cast<size_t>(i)].name;
    // Names are unique within a package; a repeat keeps its first position.
    if (!scenesHash.emplace(n, i).second)
      Log::Warning("[WARN] [LEVELS] Package \"{}\" lists \"{}\" twice; the first one counts", name(), n);
  }
}

std::string PackageData::GetTitle() const {
  bool found = false;
  std::string title = Locate::Localized::GetString(m_DisplayName.Key, found);
  return found ? title : name();
}

const GameSceneAsset* PackageData::GetScene(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  // The range test comes first because a negative index would turn into a huge unsigned one in
  // this cast.
  return &scenes[static_cast<size_t>(index)];
}

int PackageData::FindLevelIndex(const std::string& sceneName) const {
  if (sceneName.empty()) return -1;
  auto it = scenesHash.find(sceneName);
  return it == scenesHash.end() ? -1 : it->second;
}

Object* PackageData::GetThumbanilsSpriteAtlas() const { return Resources::LoadObject("SpriteAtlases/" + name()); }

Object* PackageData::GetVideoClip() const { return Resources::LoadObject("Videos/" + name()); }

void PackageData::Save() const { PlayerPrefs::SetBool(PackageDataHelper::GetPackageDataSerializationId(name()), unlocked()); }

}  // namespace fp::game
