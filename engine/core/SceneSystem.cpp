/*
 * Keeps the scenes of one context and takes them through request, load, activation and unload.
 * Requests wait in queue_, which ProcessQueue drains in order into Perform, and that calls Load or
 * Unload; a sync load outside a frame with nothing queued goes straight to Load. loadedOrder_
 * lists loaded scenes by age and drives look-ups and counts, while the persistent and dormant
 * scenes stay out of it. SceneData records outlive unloading, so old handles still resolve. New
 * objects are aimed at filling_ while a scene is being built, otherwise at active_.
 */
#include "engine/core/SceneSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fp {

// The placeholder gets handle 1 and sits in loadedOrder_, so the first single load unloads it. The
// persistent scene gets handle 2 and is left out of that list, so single loads pass it by.
SceneSystem::SceneSystem(Engine& engine) : engine_(engine) {
  SceneData& placeholder = NewScene("");
  placeholder.placeholder = true;
  placeholder.loaded = true;
  loadedOrder_.push_back(placeholder.handle);
  active_ = placeholder.handle;
  SceneData& persistent = NewScene("DontDestroyOnLoad");
  persistent.persistent = true;
  persistent.loaded = true;
  persistent_ = persistent.handle;
}

SceneSystem::~SceneSystem() = default;

SceneData& SceneSystem::NewScene(std::string name) {
  auto s = std::make_unique<SceneData>();
  // Handles count from 1, and 0 means no scene. Records are never erased, so handle - 1 stays the
  // index: the third scene gets handle 3 and lives at scenes_[2]. The unique_ptr keeps a
  // SceneData& good when later scenes grow the vector.
  s->handle = static_cast<int>(scenes_.size()) + 1;
  s->name = std::move(name);
  scenes_.push_back(std::move(s));
  return *scenes_.back();
}

SceneData* SceneSystem::Data(int handle) {
  if (handle <= 0 || handle > static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[static_cast<size_t>(handle - 1)].get();
}
const SceneData* SceneSystem::Data(int handle) const {
  if (handle <= 0 || handle > static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[static_cast<size_t>(handle - 1)].get();
}

bool SceneSystem::LoadBuildSettings(const std::string& contentDir) {
  std::string file = contentDir + "/BuildSettings.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("[ERROR] [SCENE] {}: cannot be read", file);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  JsonParseError parseError;
  if (!ParseJson(text.str(), doc, parseError)) {
    Log::Error("[ERROR] [SCENE] {}: {}{}", file, parseError.line ? "not valid JSON: " : "", parseError.Describe());
    return false;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error("[ERROR] [SCENE] {}: /scenes: expected an array of scenes", file);
    return false;
  }
  // Both are filled as locals and moved in only after the last entry passes, so a fault halfway
  // cannot leave the list and its index disagreeing.
  std::vector<BuildEntry> list;
  decltype(buildIndex_) seen;
  const auto& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const auto& s = scenes[i];
    BuildEntry e;
    if (s.is_string()) {
      e.name = s.get<std::string>();
    } else if (s.is_object() && s.contains("name") && s["name"].is_string()) {
      e.name = s["name"].get<std::string>();
      if (s.contains("path")) {
        if (!s["path"].is_string()) {
          Log::Error("[ERROR] [SCENE] {}: /scenes/{}/path: expected a string", file, i);
          return false;
        }
        e.path = s["path"].get<std::string>();
      }
    } else {
      Log::Error("[ERROR] [SCENE] {}: /scenes/{}: expected a scene name or {{\"name\", \"path\"}}", file, i);
      return false;
    }
    if (e.name.empty()) {
      Log::Error("[ERROR] [SCENE] {}: /scenes/{}/name: empty scene name", file, i);
      return false;
    }
    // An entry "L01" without a path gets "Scenes/L01.json".
    if (e.path.empty()) e.path = "Scenes/" + e.name + ".json";
    // The size before the push is the entry's index, so the first scene maps to 0. emplace refuses
    // a name that is already present.
    if (!seen.emplace(e.name, static_cast<int>(list.size())).second) {
      Log::Error("[ERROR] [SCENE] {}: /scenes/{}: scene \"{}\" is listed twice", file, i, e.name);
      return false;
    }
    list.push_back(std::move(e));
  }
  buildList_ = std::move(list);
  buildIndex_ = std::move(seen);
  return true;
}

void SceneSystem::SetBuildList(std::vector<BuildEntry> list) {
  buildList_ = std::move(list);
  buildIndex_.clear();
  // The first of a repeated name wins, as a search from the front would find it.
  for (size_t i = 0; i < buildList_.size(); ++i) buildIndex_.emplace(buildList_[i].name, static_cast<int>(i));
}

int SceneSystem::BuildIndexOf(std::string_view name) const {
  auto it = buildIndex_.find(name);
  return it == buildIndex_.end() ? -1 : it->second;
}

// `what` completes the logged sentence, so it has to be a participle such as "loaded".
bool SceneSystem::CheckInBuildList(std::string_view name, const char* what) const {
  if (BuildIndexOf(name) >= 0) return true;
  Log::Error("[ERROR] [SCENE] Scene \"{}\" couldn't be {} because it is not in the build list", name, what);
  return false;
}

bool SceneSystem::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!CheckInBuildList(name, "loaded")) return false;
  // Waiting requests send even an out-of-frame load to the queue, or it would overtake them.
  if (!engine_.inFrame() && queue_.empty()) {
    Load(std::string(name), mode);
    return true;
  }
  Request r;
  r.name = std::string(name);
  r.mode = mode;
  r.op = AsyncOperation::Create();
  r.requestFrame = engine_.time().frameCount;
  r.async = false;
  queue_.push_back(std::move(r));
  return true;
}

AsyncOperation SceneSystem::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!CheckInBuildList(name, "loaded")) return {};
  Request r;
  r.name = std::string(name);
  r.mode = mode;
  r.op = AsyncOperation::Create();
  r.requestFrame = engine_.time().frameCount;
  r.async = true;
  // Copied rather than moved, because r.op is still needed for the return.
  queue_.push_back(r);
  return r.op;
}

AsyncOperation SceneSystem::UnloadSceneAsync(Scene scene) {
  SceneData* d = Data(scene.handle());
  if (!d || !d->loaded || d->persistent) {
    Log::Error("[ERROR] [SCENE] Unloading \"{}\" is not possible: it is not a loaded scene", d ? d->name : "");
    return {};
  }
  // The placeholder is not counted, so with it and one other scene loaded the count is 1 and the
  // unload is refused.
  if (sceneCount() <= 1) {
    Log::Error("[ERROR] [SCENE] Unloading the last loaded scene \"{}\" is not supported", d->name);
    return {};
  }
  Request r;
  r.unload = true;
  r.sceneHandle = d->handle;
  r.name = d->name;
  r.op = AsyncOperation::Create();
  r.requestFrame = engine_.time().frameCount;
  r.async = true;
  queue_.push_back(r);
  return r.op;
}

Scene SceneSystem::CreateScene(std::string name) {
  SceneData& s = NewScene(std::move(name));
  s.loaded = true;
  loadedOrder_.push_back(s.handle);
  return Scene(s.handle);
}

Scene SceneSystem::CreateDormantScene(std::string name) {
  SceneData& s = NewScene(std::move(name));
  s.loaded = true;  // accepts objects; never listed among the loaded scenes
  s.dormant = true;
  return Scene(s.handle);
}

void SceneSystem::ClearDormant(Scene scene) {
  SceneData* d = Data(scene.handle());
  if (!d || !d->dormant) return;
  // The objects are gathered first so that destruction works from its own list and not from
  // d->roots, which RemoveRoot edits.
  std::vector<GameObject*> roots;
  for (Transform* root : d->roots) roots.push_back(root->gameObject());
  engine_.lifecycle().DestroyGameObjects(roots);
  d->roots.clear();
}

void SceneSystem::ProcessQueue() {
  // In request order: a request that is not due yet holds back those behind it.
  while (!queue_.empty()) {
    Request& front = queue_.front();
    // An async request made in frame 10 stops the loop during frame 10 and is performed in frame
    // 11. A sync load queued behind it waits as well, while a sync load at the front runs at once.
    if (front.async && front.requestFrame >= engine_.time().frameCount) break;
    // Taken off the queue before it runs, so IsLoadQueued no longer reports it to code called by
    // the load. Requests which that code adds are examined by this same loop.
    Request r = std::move(front);
    queue_.pop_front();
    Perform(r);
  }
}

void SceneSystem::Perform(Request& r) {
  if (r.unload) {
    // The scene may have been unloaded since the request was accepted; the operation completes
    // either way.
    if (SceneData* d = Data(r.sceneHandle); d && d->loaded) {
      Unload(*d, true);
      if (active_ == d->handle) {
        Scene old(active_);
        // The oldest scene still loaded takes over. With none left, active_ becomes 0, a handle
        // that Data answers with null.
        active_ = loadedOrder_.empty() ? 0 : loadedOrder_.front();
        activeSceneChanged.Invoke(old, Scene(active_));
      }
    }
  } else {
    Load(r.name, r.mode);
  }
  r.op.Complete();
}

// Objects are destroyed while the scene still counts as loaded. Only then is it taken off the list
// and announced, so sceneUnloaded handlers find it unloaded but can still read its name. A
// std::exception from a handler is logged and goes no further, which lets the unload or load in
// progress continue.
void SceneSystem::Unload(SceneData& s, bool notify) {
  // Roots in order, each destroyed with its children.
  std::vector<GameObject*> roots;
  for (Transform* root : s.roots) roots.push_back(root->gameObject());
  engine_.lifecycle().DestroyGameObjects(roots);
  s.roots.clear();
  s.loaded = false;
  std::erase(loadedOrder_, s.handle);
  if (notify && !s.placeholder) {
    try {
      sceneUnloaded.Invoke(Scene(s.handle));
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [ENGINE] Exception in a sceneUnloaded handler for \"{}\": {}", s.name, e.what());
    }
  }
}

void SceneSystem::Load(const std::string& name, LoadSceneMode mode) {
  int buildIndex = BuildIndexOf(name);
  if (buildIndex < 0) return;  // checked at request time; the list may have changed since
  // Copied, because handlers and builders run below and a new build list would leave a reference
  // dangling.
  const BuildEntry entry = buildList_[static_cast<size_t>(buildIndex)];
  if (mode == LoadSceneMode::Single) {
    // Iterates over a copy because Unload erases from loadedOrder_.
    for (int h : std::vector<int>(loadedOrder_))
      if (SceneData* d = Data(h)) Unload(*d, true);
  }
  SceneData& s = NewScene(name);
  s.path = entry.path;
  s.buildIndex = buildIndex;
  s.loaded = true;
  loadedOrder_.push_back(s.handle);
  Scene scene(s.handle);
  Scene previousActive(active_);
  // An additive load takes over only when the active handle no longer names a loaded scene. The
  // placeholder counts as loaded here, so an additive first load leaves it active.
  bool becomesActive = mode == LoadSceneMode::Single || !Data(active_) || !Data(active_)->loaded;

  // Fill the scene with activation held back, then wake everything in it at once.
  int previousFilling = filling_;
  // Routes objects made by the builder or source into this scene through TargetSceneForNewObjects.
  // The former value is put back afterwards, so a load nested in another fill returns to the outer
  // scene.
  filling_ = s.handle;
  engine_.lifecycle().BeginDeferActivation();
  lastLoadFailed_ = false;
  try {
    if (auto it = builders_.find(name); it != builders_.end()) {
      it->second(scene);
    } else if (source_) {
      if (!source_(scene, entry)) {
        lastLoadFailed_ = true;
        Log::Error("[ERROR] [SCENE] Scene \"{}\" ({}) failed to load", name, entry.path);
      }
    } else {
      Log::Warning("[WARN] [SCENE] Scene \"{}\" has no content ({} has no loader yet)", name, entry.path);
    }
  } catch (const std::exception& e) {
    lastLoadFailed_ = true;
    Log::Error("[ERROR] [SCENE] Exception while building scene \"{}\": {}", name, e.what());
  }
  filling_ = previousFilling;
  // Set before anything wakes, so code run by the activation already sees the new scene as active.
  if (becomesActive) active_ = s.handle;
  // Wakes everything built meanwhile (this scene's objects and any made elsewhere).
  engine_.lifecycle().EndDeferActivation();

  if (becomesActive && !(previousActive == Scene(active_))) activeSceneChanged.Invoke(previousActive, scene);
  if (!lastLoadFailed_)
    Log::Info("[INFO] [SCENE] Loaded \"{}\" ({}{})", name, mode == LoadSceneMode::Single ? "single" : "additive",
              becomesActive ? ", active" : "");
  // Also reached after a failed fill: the scene stays loaded with whatever was built.
  try {
    sceneLoaded.Invoke(scene, mode);
  } catch (const std::exception& e) {
    Log::Error("[ERROR] [ENGINE] Exception in a sceneLoaded handler for \"{}\": {}", name, e.what());
  }
}

bool SceneSystem::SetActiveScene(Scene scene) {
  SceneData* d = Data(scene.handle());
  if (!d || !d->loaded || d->persistent) {
    Log::Error("[ERROR] [SCENE] SetActiveScene: \"{}\" is not a loaded scene", d ? d->name : "");
    return false;
  }
  if (active_ == d->handle) return true;
  Scene old(active_);
  // Changed before the event, so handlers that ask for the active scene get the new one.
  active_ = d->handle;
  activeSceneChanged.Invoke(old, scene);
  return true;
}

Scene SceneSystem::GetSceneByName(std::string_view name) const {
  // When a name is loaded more than once, the oldest wins. The persistent scene is not in this
  // list and is not found by name.
  for (int h : loadedOrder_)
    if (const SceneData* d = Data(h); d && d->name == name) return Scene(h);
  return Scene();
}

bool SceneSystem::IsLoadQueued(std::string_view name) const {
  for (const Request& r : queue_)
    if (!r.unload && r.name == name) return true;
  return false;
}

int SceneSystem::sceneCount() const {
  int n = 0;
  for (int h : loadedOrder_)
    if (const SceneData* d = Data(h); d && !d->placeholder) ++n;
  return n;
}

// n advances only for scenes that are not the placeholder. With loadedOrder_ {1, 3, 4} and 1 the
// placeholder, index 1 skips 1, passes 3 at n = 0 and returns 4. An index out of range gives an
// invalid Scene.
Scene SceneSystem::GetSceneAt(int index) const {
  int n = 0;
  for (int h : loadedOrder_)
    if (const SceneData* d = Data(h); d && !d->placeholder && n++ == index) return Scene(h);
  return Scene();
}

// Unlike sceneCount, this includes the placeholder while it is loaded.
std::vector<SceneData*> SceneSystem::LoadedScenes() {
  std::vector<SceneData*> out;
  for (int h : loadedOrder_)
    if (SceneData* d = Data(h)) out.push_back(d);
  if (SceneData* p = Data(persistent_)) out.push_back(p);
  return out;
}

// Tries the given handle, then the target for new objects, then the active scene, taking the first
// that is loaded. With three roots, index 1 inserts before the second; a negative index or one of
// 3 and above appends.
void SceneSystem::AddRoot(Transform* t, int handle, int index) {
  SceneData* d = Data(handle);
  if (!d || !d->loaded) d = Data(TargetSceneForNewObjects());
  if (!d || !d->loaded) d = Data(active_);
  t->gameObject()->sceneHandle_ = d->handle;
  if (index < 0 || index >= static_cast<int>(d->roots.size()))
    d->roots.push_back(t);
  else
    d->roots.insert(d->roots.begin() + index, t);
}

void SceneSystem::RemoveRoot(Transform* t) {
  if (SceneData* d = Data(t->gameObject()->sceneHandle_)) std::erase(d->roots, t);
}

void SceneSystem::DontDestroyOnLoad(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (!go) return;  // assets are not part of any scene
  if (go->transform()->parent()) {
    Log::Warning("[WARN] [ENGINE] DontDestroyOnLoad only works for root game objects (\"{}\" has a parent)",
                 go->name());
    return;
  }
  if (go->sceneHandle_ == persistent_) return;
  // Must come before AddRoot, which overwrites the sceneHandle_ that RemoveRoot uses to find the
  // old list.
  RemoveRoot(go->transform());
  AddRoot(go->transform(), persistent_);
  // AddRoot updates only the root's handle, so the descendants are walked here. The lambda
  // receives itself as an argument in order to recurse.
  auto visit = [&](auto& self, Transform* t) -> void {
    t->gameObject()->sceneHandle_ = persistent_;
    for (Transform* c : t->children()) self(self, c);
  };
  visit(visit, go->transform());
}

void SceneSystem::UnloadAll() {
  // Dropped requests are not performed, and their operations are not completed here.
  queue_.clear();
  for (int h : std::vector<int>(loadedOrder_))
    if (SceneData* d = Data(h)) Unload(*d, true);
  if (SceneData* p = Data(persistent_)) {
    Unload(*p, false);
    // Marked loaded again so that AddRoot still accepts the persistent scene.
    p->loaded = true;
  }
}

}  // namespace fp
