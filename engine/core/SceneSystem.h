#pragma once
// Scenes of one context: the build list, loading (single or additive, sync or
// async), unloading, the active scene, and the scene that is never unloaded.
//
// Loading is by name only: a name missing from the build list is refused with a
// logged error and nothing changes. A load asked for inside a frame is carried out
// at that frame's async step (sync) or on a later frame (async), in request order,
// so no scene is torn down under the code that asked for the change. A single load
// unloads the old scenes (their sceneUnloaded first) before the new one loads.
//
// A scene's content comes from a code builder registered for its name, else from
// the scene source (the JSON loader of engine/assets), else it loads empty.

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fp {

class Engine;
class GameObject;
class Object;
class Transform;

struct BuildEntry {
  std::string name;
  std::string path;  // relative to the content folder
};

struct SceneData {
  int handle = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loaded = false;
  bool placeholder = false;  // the untitled scene that exists before the first load
  bool persistent = false;   // the scene of objects that survive scene changes
  bool dormant = false;      // holds templates: never loaded, searched or woken
  std::vector<Transform*> roots;
};

class SceneSystem {
public:
  using Builder = std::function<void(Scene)>;
  // Fills a scene from its file; false (after logging the fault) when it cannot.
  using Source = std::function<bool(Scene, const BuildEntry&)>;

  explicit SceneSystem(Engine& engine);
  ~SceneSystem();

  // Reads <contentDir>/BuildSettings.json. False (logged, list unchanged) on a fault.
  bool LoadBuildSettings(const std::string& contentDir);
  void SetBuildList(std::vector<BuildEntry> list);
  const std::vector<BuildEntry>& buildList() const { return buildList_; }
  int BuildIndexOf(std::string_view name) const;

  void RegisterBuilder(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  void SetSource(Source source) { source_ = std::move(source); }

  // False when refused. Outside a frame the load happens now.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Invalid operation when refused.
  AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  AsyncOperation UnloadSceneAsync(Scene scene);
  // A new empty scene, loaded additively at once (not in the build list).
  Scene CreateScene(std::string name);
  // A hidden scene for templates: its objects never wake and no search finds them.
  Scene CreateDormantScene(std::string name);
  // While alive, new objects go into `scene` (a scene being filled by a loader).
  class FillScope {
  public:
    FillScope(SceneSystem& s, Scene scene) : s_(s), previous_(s.filling_) { s.filling_ = scene.handle(); }
    ~FillScope() { s_.filling_ = previous_; }
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

  private:
    SceneSystem& s_;
    int previous_;
  };
  // Destroys every object of a dormant scene (shutdown of the template store).
  void ClearDormant(Scene scene);

  Scene activeScene() const { return Scene(active_); }
  bool SetActiveScene(Scene scene);
  Scene GetSceneByName(std::string_view name) const;  // a loaded scene, else invalid
  // A load of `name` (either mode) waits in the queue: asked for, not yet performed.
  bool IsLoadQueued(std::string_view name) const;
  int sceneCount() const;                              // loaded scenes, the persistent one excluded
  Scene GetSceneAt(int index) const;
  Scene persistentScene() const { return Scene(persistent_); }
  // Every loaded scene, the persistent one last.
  std::vector<SceneData*> LoadedScenes();

  SceneData* Data(int handle);
  const SceneData* Data(int handle) const;

  Action<Scene, LoadSceneMode> sceneLoaded;
  Action<Scene> sceneUnloaded;
  Action<Scene, Scene> activeSceneChanged;

  // Where new objects go: the scene being filled, else the active scene.
  int TargetSceneForNewObjects() const { return filling_ ? filling_ : active_; }
  void AddRoot(Transform* t, int handle, int index = -1);
  void RemoveRoot(Transform* t);
  void DontDestroyOnLoad(Object* obj);

  // The async step of the frame: carries out queued loads that are due.
  void ProcessQueue();
  // Unloads everything (persistent scene included), for shutdown.
  void UnloadAll();
  bool busy() const { return !queue_.empty(); }
  // Whether the most recent load's file was rejected (the scene then loaded empty).
  bool lastLoadFailed() const { return lastLoadFailed_; }

private:
  struct Request {
    bool unload = false;
    std::string name;
    int sceneHandle = 0;  // for unloads
    LoadSceneMode mode = LoadSceneMode::Single;
    AsyncOperation op;
    int requestFrame = 0;
    bool async = false;
  };
  void Perform(Request& r);
  void Load(const std::string& name, LoadSceneMode mode);
  void Unload(SceneData& s, bool notify);
  SceneData& NewScene(std::string name);
  bool CheckInBuildList(std::string_view name, const char* what) const;

  Engine& engine_;
  std::vector<BuildEntry> buildList_;
  // Name -> index into buildList_, so a look-up costs the same in a list of
  // ten scenes or of a hundred thousand.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> buildIndex_;
  std::map<std::string, Builder, std::less<>> builders_;
  Source source_;
  std::vector<std::unique_ptr<SceneData>> scenes_;  // index = handle - 1
  std::vector<int> loadedOrder_;
  std::deque<Request> queue_;
  int active_ = 0;
  int persistent_ = 0;
  int filling_ = 0;
  bool lastLoadFailed_ = false;
};

}  // namespace fp
