#pragma once
// Loads the content folder's JSON files: assets, prefabs and scenes (formats in
// docs/content-formats.md). One per context, installed as a service; it fills
// scenes of the build list from their files and owns what it loaded.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace fp {

class Engine;
class GameObject;
class LoadContext;
class Transform;

class AssetDatabase final : public EngineService {
public:
  // Adds the database to the context and makes it the source of scene contents.
  static AssetDatabase& Install(Engine& engine);
  // The current context's database (installed on first use).
  static AssetDatabase& Current();

  explicit AssetDatabase(Engine& engine);
  ~AssetDatabase() override;
  const char* serviceName() const override { return "AssetDatabase"; }
  void OnShutdown() override;

  const std::string& contentDir() const;

  // Paths are inside the content folder, with extension ("Resources/Music.json").
  // A path that is absolute or climbs out with ".." is refused.
  // Null after logging when the file is missing, malformed or of another kind.
  Object* LoadAsset(const std::string& path);
  // The dormant template of a prefab file (its root object).
  GameObject* LoadPrefab(const std::string& path);
  // Either of the two, by the file's kind; cached.
  Object* Load(const std::string& path);
  bool Exists(const std::string& path) const;
  // Content-relative paths of the .json files under a folder, sorted.
  std::vector<std::string> ListFolder(const std::string& folder) const;

  // Fills `scene` (being built) from a scene file. False after logging; what was
  // built is removed again.
  bool LoadSceneFile(Scene scene, const std::string& path);

  // Instance of a prefab template as part of a file being read (ids of the
  // instance's insides become "<instance>/<inner>").
  GameObject* InstantiatePrefab(const std::string& path, Transform* parent, LoadContext& ctx,
                                const std::string& instanceId);

private:
  struct Prefab {
    Ref<GameObject> root;
    std::vector<std::pair<std::string, ObjectId>> ids;  // prefab-local id -> template object
  };
  bool SafePath(const std::string& path) const;
  bool ReadJsonFile(const std::string& path, nlohmann::json& out) const;
  Object* LoadAssetFrom(const std::string& path, const nlohmann::json& doc);
  GameObject* LoadPrefabFrom(const std::string& path, const nlohmann::json& doc);

  Engine& engine_;
  Scene templates_;
  std::unordered_map<std::string, Ref<Object>> assets_;
  std::unordered_map<std::string, Prefab> prefabs_;
  std::vector<std::string> loading_;  // prefab files being read: refuses cycles
};

}  // namespace fp
