#pragma once
// A package of levels: an asset in content/Resources/Packages (format in
// docs/packages.md). Its asset name (the file name) identifies it: it keys the
// registry, the thumbnails atlas, the video clip and the preferences mark.

#include "game/Locate/LocalizedString.h"
#include "game/progress/GameSceneAsset.h"

#include "engine/assets/Asset.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace fp::game {

class PackageData final : public Asset {
  FP_OBJECT(PackageData, Asset)
public:
  Locate::LocalizedString m_DisplayName;
  // The icon sprite's path; sprites arrive with the renderer, which resolves it.
  GameAnyAsset m_Icon;
  int m_Order = 0;
  std::string m_Video;  // empty: the asset name
  Locate::LocalizedString m_Description;
  std::vector<GameSceneAsset> scenes;
  // The name of the track its levels play, one of the "Music" settings' tracks;
  // empty: the levels play the shuffled playlist.
  std::string m_Music;

  static void Reflect(TypeBuilder<PackageData>& t);

  // The localised title when its key exists in the string table, else the asset name.
  std::string GetTitle() const;
  std::string Description() const { return m_Description.Value(); }
  const GameAnyAsset& Icon() const { return m_Icon; }
  int Order() const { return m_Order; }
  std::string Video() const { return m_Video.empty() ? name() : m_Video; }
  bool unlocked() const { return true; }
  bool avaliable() const { return true; }
  int sceneCount() const { return static_cast<int>(scenes.size()); }
  // Null outside 0..sceneCount-1.
  const GameSceneAsset* GetScene(int index) const;
  const GameSceneAsset* FristScene() const { return GetScene(0); }
  const GameSceneAsset* LastScene() const { return GetScene(sceneCount() - 1); }
  // -1 when the name is empty or not in this package.
  int FindLevelIndex(const std::string& sceneName) const;
  bool Contains(const std::string& sceneName) const { return FindLevelIndex(sceneName) >= 0; }
  // Resources "SpriteAtlases/<name>" and "Videos/<name>" (null until those kinds exist).
  Object* GetThumbanilsSpriteAtlas() const;
  Object* GetVideoClip() const;
  const std::vector<GameSceneAsset>& ListScenes() const { return scenes; }
  auto begin() const { return scenes.begin(); }
  auto end() const { return scenes.end(); }
  // Preferences "PackageData(<name>)" = unlocked.
  void Save() const;

  // After loading (and after editing `scenes` in code): rebuilds the name index.
  void RebuildIndex();

protected:
  void OnLoaded() override { RebuildIndex(); }

private:
  std::unordered_map<std::string, int> scenesHash;
};

}  // namespace fp::game
