/*
 * Builds GameObject trees from JSON nodes. ReadObjectNode creates an object or instantiates a
 * prefab, then applies properties, components, overrides and children in that order, recursing for
 * the children. Ids are registered in the LoadContext under a prefix once their object exists, so
 * that overrides and deferred references can find them by key. Keys are pushed on the context
 * before a value is read and popped afterwards, on failure too, so the two must stay balanced. The
 * first failure ends the read and travels up as false or null.
 */
#include "engine/assets/SceneReader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"

#include <algorithm>

namespace fp {
namespace {

// A missing id is no fault and leaves the string empty, which callers take as "has no id". Zero,
// negative numbers, text and 7.0 are refused.
bool ReadId(const Json& node, LoadContext& ctx, std::string& id) {
  if (!node.contains("id")) return true;
  ctx.Push("id");
  const Json& v = node["id"];
  bool ok = true;
  if (v.is_number_integer() && v.get<int64_t>() > 0)
    id = std::to_string(v.get<int64_t>());
  else
    ok = ctx.Fail("an id is a whole number above 0");
  ctx.Pop();
  return ok;
}

// An absent key leaves out untouched, so whatever the caller put there acts as the default.
template <class M>
bool ReadMember(const Json& node, const char* key, M& out, LoadContext& ctx) {
  if (!node.contains(key)) return true;
  ctx.Push(key);
  bool ok = Codec<M>::Read(node[key], out, ctx);
  ctx.Pop();
  return ok;
}

// name, tag, layer, active, static and the local pose.
bool ReadObjectProperties(const Json& node, GameObject* go, LoadContext& ctx) {
  // Starting from the object's present values makes one function serve new nodes and prefab
  // overrides: what the JSON omits keeps the value of the object or its prefab.
  std::string name = go->name(), tag = go->tag();
  int layer = go->layer();
  bool active = go->activeSelf(), isStatic = go->isStatic();
  Transform* t = go->transform();
  Vector3 position = t->localPosition(), scale = t->localScale();
  Quaternion rotation = t->localRotation();
  // Everything is read and checked before the first setter runs, so a fault leaves the object
  // unchanged.
  if (!ReadMember(node, "name", name, ctx) || !ReadMember(node, "tag", tag, ctx) ||
      !ReadMember(node, "layer", layer, ctx) || !ReadMember(node, "active", active, ctx) ||
      !ReadMember(node, "static", isStatic, ctx) ||
      !ReadMember(node, "position", position, ctx) || !ReadMember(node, "rotation", rotation, ctx) ||
      !ReadMember(node, "scale", scale, ctx))
    return false;
  if (layer < 0 || layer > 31) {
    ctx.Push("layer");
    ctx.Fail("a layer is 0..31");
    ctx.Pop();
    return false;
  }
  go->SetName(name);
  go->SetTag(tag);
  go->SetLayer(layer);
  go->SetStatic(isStatic);
  go->SetActive(active);
  t->SetLocalPositionAndRotation(position, rotation);
  t->SetLocalScale(scale);
  return true;
}

}  // namespace

// Also used for overrides, so it sets just the named fields and leaves the others alone. Fields
// set before a failure stay set.
bool ReadFields(Object* obj, const Json& fields, LoadContext& ctx) {
  if (!fields.is_object()) return ctx.Fail("expected an object of field values");
  const TypeDescriptor* d = TypeRegistry::Get().Of(obj);
  for (auto& [key, value] : fields.items()) {
    ctx.Push(key);
    const FieldInfo* f = d ? d->FindField(key) : nullptr;
    bool ok = f ? f->read(obj, value, ctx)
                : ctx.Fail("no field \"" + key + "\" on " + std::string(obj->GetType().name));
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

namespace {

bool ReadComponents(const Json& list, GameObject* go, LoadContext& ctx, const std::string& prefix) {
  if (!list.is_array()) return ctx.Fail("expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    ctx.Push(i);
    const Json& c = list[i];
    bool ok = true;
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ok = ctx.Fail("expected {\"type\": \"Name\", \"fields\": {...}}");
    } else {
      std::string typeName = c["type"].get<std::string>();
      const TypeDescriptor* d = TypeRegistry::Get().Find(typeName);
      // The type must be registered, derive from Component and have a create function; otherwise
      // AddComponent could not build it.
      if (!d || !d->info->IsA(Component::StaticType()) || !d->info->create) {
        ctx.Push("type");
        ok = ctx.Fail("\"" + typeName + "\" is not a component type that can be created");
        ctx.Pop();
      } else if (d->info->IsA(Transform::StaticType())) {
        ctx.Push("type");
        ok = ctx.Fail("every object has its Transform already: set \"position\", \"rotation\", \"scale\" on the object");
        ctx.Pop();
      } else {
        Component* comp = go->AddComponent(*d->info);
        std::string id;
        // Component ids share the prefix and the key space of object ids, so a "ref" can name
        // either.
        ok = ReadId(c, ctx, id) && (id.empty() || ctx.DefineId(prefix + id, comp));
        // The JSON library keeps object keys sorted, so "enabled" is applied before "fields"
        // whatever their order in the file.
        for (auto& [key, value] : c.items()) {
          if (!ok) break;
          ctx.Push(key);
          if (key == "fields") {
            ok = ReadFields(comp, value, ctx);
          } else if (key == "enabled") {
            bool enabled = true;
            ok = Codec<bool>::Read(value, enabled, ctx);
            if (ok) {
              // Only a Behaviour can be switched off. For other components "enabled": true is
              // accepted as already so, while false is a fault.
              if (auto* b = dynamic_cast<Behaviour*>(comp))
                b->SetEnabled(enabled);
              else if (!enabled)
                ok = ctx.Fail(std::string(typeName) + " cannot be disabled");
            }
          } else if (key != "type" && key != "id") {
            ok = ctx.Fail("unknown member of a component");
          }
          ctx.Pop();
        }
      }
    }
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

bool ReadOverrides(const Json& overrides, LoadContext& ctx, const std::string& instanceId) {
  if (!overrides.is_object()) return ctx.Fail("expected {\"<id inside the prefab>\": {...}}");
  for (auto& [inner, value] : overrides.items()) {
    ctx.Push(inner);
    // Instance "7" and inner id "3" give the key "7/3", which instantiating the prefab must
    // already have defined.
    Object* target = ctx.FindId(instanceId + "/" + inner);
    bool ok = true;
    if (!target) {
      ok = ctx.Fail("the prefab has no object or component with id " + inner);
    } else if (!value.is_object()) {
      ok = ctx.Fail("expected an object of overrides");
    } else if (auto* go = dynamic_cast<GameObject*>(target)) {
      for (auto& [key, v] : value.items()) {
        // ReadObjectProperties looks up only the keys it knows, so a misspelled one would pass
        // unnoticed without this list.
        static const char* kAllowed[] = {"name", "tag", "layer", "active", "static", "position", "rotation", "scale"};
        const std::string& k = key;  // clang 14 cannot capture a structured binding
        if (std::none_of(std::begin(kAllowed), std::end(kAllowed), [&](const char* a) { return k == a; })) {
          ctx.Push(key);
          ok = ctx.Fail("an object override sets name, tag, layer, active, static, position, rotation or scale");
          ctx.Pop();
          break;
        }
      }
      // The break above leaves only the key loop; ok keeps the properties from being applied after
      // a refused key.
      ok = ok && ReadObjectProperties(value, go, ctx);
    } else {
      for (auto& [key, v] : value.items()) {
        ctx.Push(key);
        if (key == "fields") {
          ok = ReadFields(target, v, ctx);
        } else if (key == "enabled") {
          bool enabled = true;
          ok = Codec<bool>::Read(v, enabled, ctx);
          if (auto* b = dynamic_cast<Behaviour*>(target); ok && b) b->SetEnabled(enabled);
        } else {
          ok = ctx.Fail("a component override sets \"fields\" or \"enabled\"");
        }
        ctx.Pop();
        if (!ok) break;
      }
    }
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Returns null on failure. The prefix stays the same for the whole subtree: with "7/", a node 3
// and its child 4 become "7/3" and "7/4", so ids must be unique across the file and not just among
// siblings.
GameObject* ReadObjectNode(const Json& node, Transform* parent, LoadContext& ctx, const std::string& idPrefix) {
  if (!node.is_object()) {
    ctx.Fail("expected an object node {\"name\": ..., \"components\": [...]}");
    return nullptr;
  }
  static const char* kKnown[] = {"id",       "name",  "tag",        "layer",    "active", "static",
                                 "position", "rotation", "scale", "components", "children", "prefab", "overrides"};
  // Checked before anything is created, so a misspelled member fails without leaving an object
  // behind.
  for (auto& [key, value] : node.items())
    if (const std::string& name = key;
        std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return name == k; })) {
      ctx.Push(key);
      ctx.Fail("unknown member of an object");
      ctx.Pop();
      return nullptr;
    }
  std::string id;
  if (!ReadId(node, ctx, id)) return nullptr;
  const std::string fullId = id.empty() ? std::string() : idPrefix + id;

  GameObject* go = nullptr;
  if (node.contains("prefab")) {
    ctx.Push("prefab");
    if (!node["prefab"].is_string()) {
      ctx.Fail("a prefab is a path inside the content folder");
      ctx.Pop();
      return nullptr;
    }
    // The full id goes along so that the prefab's inner ids can be defined below it, where
    // ReadOverrides looks for them.
    go = ctx.assets()->InstantiatePrefab(node["prefab"].get<std::string>(), parent, ctx,
                                         fullId.empty() ? std::string() : fullId);
    ctx.Pop();
    if (!go) return nullptr;
  } else {
    if (node.contains("overrides")) {
      ctx.Push("overrides");
      ctx.Fail("overrides belong to prefab instances");
      ctx.Pop();
      return nullptr;
    }
    // "GameObject" is the name that remains when the node gives none.
    go = parent ? GameObject::CreateChild("GameObject", parent) : GameObject::Create("GameObject");
  }
  if (!fullId.empty() && !ctx.DefineId(fullId, go)) return nullptr;
  if (!ReadObjectProperties(node, go, ctx)) return nullptr;
  if (node.contains("components")) {
    ctx.Push("components");
    // On a prefab node these are added to the instance's root, next to the components it brought.
    // Their ids belong to this file, hence idPrefix and not the instance's id.
    bool ok = ReadComponents(node["components"], go, ctx, idPrefix);
    ctx.Pop();
    if (!ok) return nullptr;
  }
  if (node.contains("overrides")) {
    ctx.Push("overrides");
    // Without an id there is no key to look up the inner objects by, so overrides cannot be
    // applied.
    bool ok = !fullId.empty() ? ReadOverrides(node["overrides"], ctx, fullId)
                              : ctx.Fail("a prefab instance with overrides needs an \"id\"");
    ctx.Pop();
    if (!ok) return nullptr;
  }
  if (node.contains("children")) {
    ctx.Push("children");
    const Json& children = node["children"];
    if (!children.is_array()) {
      ctx.Fail("expected a list of objects");
      ctx.Pop();
      return nullptr;
    }
    // Children are attached below whatever the prefab already contains, so an instance can be
    // extended in place.
    for (size_t i = 0; i < children.size(); ++i) {
      ctx.Push(i);
      GameObject* child = ReadObjectNode(children[i], go->transform(), ctx, idPrefix);
      ctx.Pop();
      if (!child) {
        ctx.Pop();
        return nullptr;
      }
    }
    ctx.Pop();
  }
  return go;
}

}  // namespace fp
