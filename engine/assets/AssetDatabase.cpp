/*
 * Turns the content folder's JSON files into live objects and keeps assets and prefab templates in
 * two caches keyed by path. Load tries both caches, then parses the file and picks the asset or
 * the prefab reader by its top-level member. Each read has its own LoadContext: objects are built
 * first, and ResolveRefs assigns the references between them once the fields and nodes have been
 * read without a fault. Scene files bypass the caches and are built straight into the scene given.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fp {

namespace fs = std::filesystem;

void RegisterEngineTypes();

// A context made without a database gives null for every asset path.
Object* LoadReferencedAsset(LoadContext& ctx, const std::string& path) {
  return ctx.assets() ? ctx.assets()->Load(path) : nullptr;
}

// Repeated calls return the service already there, so the constructor, which also sets the scene
// source, runs once per context.
AssetDatabase& AssetDatabase::Install(Engine& engine) {
  if (AssetDatabase* existing = engine.GetService<AssetDatabase>()) return *existing;
  return *engine.AddService(std::make_unique<AssetDatabase>(engine));
}

AssetDatabase& AssetDatabase::Current() { return Install(Engine::Current()); }

AssetDatabase::AssetDatabase(Engine& engine) : engine_(engine) {
  RegisterEngineTypes();
  templates_ = engine.scenes().CreateDormantScene("Templates");
  // The callback keeps `this`, so the database has to live as long as the scene system may ask it
  // for a scene.
  engine.scenes().SetSource([this](Scene scene, const BuildEntry& entry) { return LoadSceneFile(scene, entry.path); });
}

AssetDatabase::~AssetDatabase() = default;

const std::string& AssetDatabase::contentDir() const { return engine_.config().contentDir; }

void AssetDatabase::OnShutdown() {
  // Templates, loaded assets, and the in-memory assets made to live until the end.
  engine_.scenes().ClearDormant(templates_);
  prefabs_.clear();
  // Collected first and destroyed after the walk, so the registry does not change while ForEach
  // goes through it.
  std::vector<Object*> doomed;
  for (auto& [path, ref] : assets_)
    if (Object* o = ref.get()) doomed.push_back(o);
  engine_.registry().ForEach([&](Object* o) {
    if (dynamic_cast<Asset*>(o) && HasFlag(o->hideFlags(), HideFlags::DontUnloadUnusedAsset)) doomed.push_back(o);
  });
  // A loaded asset that is also flagged DontUnloadUnusedAsset was collected twice. Sorting puts
  // equal pointers side by side for unique, and each object is destroyed once.
  std::sort(doomed.begin(), doomed.end());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  for (Object* o : doomed) Object::DestroyImmediate(o);
  assets_.clear();
}

// Compares whole path parts, so "Art/../x.json" is refused while a file named "a..b.json" is
// accepted.
bool AssetDatabase::SafePath(const std::string& path) const {
  fs::path p(path);
  if (path.empty() || p.is_absolute()) return false;
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

bool AssetDatabase::Exists(const std::string& path) const {
  return SafePath(path) && fs::is_regular_file(fs::path(contentDir()) / path);
}

bool AssetDatabase::ReadJsonFile(const std::string& path, nlohmann::json& out) const {
  if (!SafePath(path)) {
    Log::Error("[ERROR] [ASSETS] \"{}\": a content path is relative and stays inside the content folder", path);
    return false;
  }
  fs::path full = fs::path(contentDir()) / path;
  std::error_code ec;
  // Tested before opening, because on some platforms a folder opens as a stream and fails only
  // when it is read.
  if (fs::is_directory(full, ec)) {
    Log::Error("[ERROR] [ASSETS] {}: is a folder, not a content file", full.string());
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Log::Error("[ERROR] [ASSETS] {}: file not found", full.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  JsonParseError parseError;
  if (!ParseJson(text.str(), out, parseError)) {
    Log::Error("[ERROR] [ASSETS] {}: {}{}", full.string(), parseError.line ? "not valid JSON: " : "",
               parseError.Describe());
    return false;
  }
  if (!out.is_object()) {
    Log::Error("[ERROR] [ASSETS] {}: /: expected an object with \"type\", \"root\" or \"objects\"", full.string());
    return false;
  }
  return true;
}

// Results are relative to the content folder, not to `folder`, so they can go straight to Load.
// Directory order is unspecified, hence the sort. An error while advancing ends the walk and keeps
// what was found so far.
std::vector<std::string> AssetDatabase::ListFolder(const std::string& folder) const {
  std::vector<std::string> out;
  if (!SafePath(folder)) return out;
  fs::path base(contentDir());
  std::error_code ec;
  fs::path dir = base / folder;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json")
      out.push_back(fs::relative(it->path(), base).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

// A cache entry counts only while its reference still gives an object; otherwise the file is read
// again and the entry replaced.
Object* AssetDatabase::Load(const std::string& path) {
  if (auto it = assets_.find(path); it != assets_.end())
    if (Object* o = it->second.get()) return o;
  if (auto it = prefabs_.find(path); it != prefabs_.end())
    if (GameObject* g = it->second.root.get()) return g;
  nlohmann::json doc;
  if (!ReadJsonFile(path, doc)) return nullptr;
  // "type" is tested first, so a file with both members goes to the asset reader, which then
  // refuses "root" as an unknown member.
  if (doc.contains("type")) return LoadAssetFrom(path, doc);
  if (doc.contains("root")) return LoadPrefabFrom(path, doc);
  Log::Error("[ERROR] [ASSETS] {}/{}: /: an asset has \"type\", a prefab has \"root\"", contentDir(), path);
  return nullptr;
}

Object* AssetDatabase::LoadAsset(const std::string& path) {
  Object* o = Load(path);
  if (o && !dynamic_cast<Asset*>(o)) {
    Log::Error("[ERROR] [ASSETS] {}/{}: is a prefab, not an asset", contentDir(), path);
    return nullptr;
  }
  return o;
}

GameObject* AssetDatabase::LoadPrefab(const std::string& path) {
  Object* o = Load(path);
  auto* go = dynamic_cast<GameObject*>(o);
  if (o && !go) Log::Error("[ERROR] [ASSETS] {}/{}: is an asset, not a prefab", contentDir(), path);
  return go;
}

Object* AssetDatabase::LoadAssetFrom(const std::string& path, const nlohmann::json& doc) {
  LoadContext ctx(contentDir() + "/" + path, this);
  // Unknown members are refused before anything is created, so there is nothing to undo.
  for (auto& [key, value] : doc.items())
    if (key != "type" && key != "fields") {
      ctx.Push(key);
      ctx.Fail("unknown member of an asset file (it has \"type\" and \"fields\")");
      return nullptr;
    }
  ctx.Push("type");
  if (!doc["type"].is_string()) {
    ctx.Fail("expected the name of an asset type");
    return nullptr;
  }
  std::string typeName = doc["type"].get<std::string>();
  const TypeDescriptor* d = TypeRegistry::Get().Find(typeName);
  // The IsA test is what makes the static_cast to Asset below valid; the create test keeps out
  // types that cannot be made.
  if (!d || !d->info->IsA(Asset::StaticType()) || !d->info->create) {
    ctx.Fail("\"" + typeName + "\" is not an asset type that can be created");
    return nullptr;
  }
  ctx.Pop();
  Object* obj = d->info->create();
  engine_.registry().Adopt(obj);
  auto* asset = static_cast<Asset*>(obj);
  asset->SetName(fs::path(path).stem().string());
  asset->path_ = path;
  assets_[path] = obj;  // before the fields: a reference back to this file finds it
  if (doc.contains("fields")) {
    ctx.Push("fields");
    bool ok = ReadFields(obj, doc["fields"], ctx);
    ctx.Pop();
    if (!ok) {
      // The entry goes together with the object, so a later Load of this path reads the file
      // afresh.
      assets_.erase(path);
      Object::DestroyImmediate(obj);
      return nullptr;
    }
  }
  ctx.ResolveRefs();
  // An exception here is logged only: the asset stays cached and is returned with the fields it
  // has read.
  try {
    asset->OnLoaded();
  } catch (const std::exception& e) {
    Log::Error("[ERROR] [ASSETS] {}: exception in {}.OnLoaded: {}", ctx.file(), typeName, e.what());
  }
  return obj;
}

GameObject* AssetDatabase::LoadPrefabFrom(const std::string& path, const nlohmann::json& doc) {
  LoadContext ctx(contentDir() + "/" + path, this);
  for (auto& [key, value] : doc.items())
    if (key != "root") {
      ctx.Push(key);
      ctx.Fail("unknown member of a prefab file (it has \"root\")");
      return nullptr;
    }
  // A prefab enters the cache only after its read ends, so a nested use of the same file arrives
  // here again. If A contains B and B contains A, loading_ is [A, B] when A is asked for the
  // second time; that read fails, which fails B and then A.
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
    ctx.Fail("the prefab contains itself");
    return nullptr;
  }
  loading_.push_back(path);
  GameObject* root = nullptr;
  {
    SceneSystem::FillScope fill(engine_.scenes(), templates_);
    ctx.Push("root");
    root = ReadObjectNode(doc["root"], nullptr, ctx, "");
    ctx.Pop();
  }
  loading_.pop_back();
  // A root can come back although something below it failed, so failed() is checked too and the
  // partial tree is destroyed.
  if (!root || ctx.failed()) {
    if (root) Object::DestroyImmediate(root);
    return nullptr;
  }
  ctx.ResolveRefs();
  Prefab& p = prefabs_[path];
  p.root = root;
  // Remember which template object each prefab-local id names, for instances.
  p.ids = ctx.DefinedIds();
  return root;
}

// The copy keeps the template's name. For instance "10" and inner id "3", the template object is
// resolved from its stored ObjectId, its copy is looked up in the table and defined as "10/3". Ids
// whose object is gone or was not copied are skipped, and an empty instanceId defines none.
GameObject* AssetDatabase::InstantiatePrefab(const std::string& path, Transform* parent, LoadContext& ctx,
                                             const std::string& instanceId) {
  GameObject* prefab = LoadPrefab(path);
  if (!prefab) {
    ctx.Fail("prefab \"" + path + "\" could not be loaded");
    return nullptr;
  }
  const Prefab& record = prefabs_[path];
  RemapTable table;
  GameObject* copy = detail::CloneHierarchy(prefab, parent, false, false, table);
  if (!instanceId.empty())
    for (const auto& [innerId, templateId] : record.ids)
      if (Object* t = engine_.registry().Resolve(templateId))
        if (Object* c = table.Find(t)) ctx.DefineId(instanceId + "/" + innerId, c);
  return copy;
}

bool AssetDatabase::LoadSceneFile(Scene scene, const std::string& path) {
  nlohmann::json doc;
  if (!ReadJsonFile(path, doc)) return false;
  LoadContext ctx(contentDir() + "/" + path, this);
  bool ok = true;
  // Does not stop at the first unknown member, so all of them are logged; the objects are then not
  // read.
  for (auto& [key, value] : doc.items())
    if (key != "objects") {
      ctx.Push(key);
      ok = ctx.Fail("unknown member of a scene file (it has \"objects\")");
      ctx.Pop();
    }
  if (ok && doc.contains("objects")) {
    const auto& objects = doc["objects"];
    ctx.Push("objects");
    if (!objects.is_array()) {
      ok = ctx.Fail("expected a list of objects");
    } else {
      for (size_t i = 0; i < objects.size() && ok; ++i) {
        ctx.Push(i);
        ok = ReadObjectNode(objects[i], nullptr, ctx, "") != nullptr;
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  // A fault may be recorded even when each root was returned, so both are tested. A file without
  // "objects" passes and gives an empty scene.
  if (!ok || ctx.failed()) {
    // Nothing of a rejected file stays: what was built has not woken yet.
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    engine_.lifecycle().DestroyGameObjects(roots);
    return false;
  }
  ctx.ResolveRefs();
  return true;
}

}  // namespace fp
