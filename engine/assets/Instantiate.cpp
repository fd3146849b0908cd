/*
 * Copies objects in two passes: the first builds the new hierarchy and records each original with
 * its copy in a RemapTable, the second uses that table to re-point references inside the copied
 * components. Activation is deferred around both, so no copy wakes with references still pointing
 * at the original. Objects that are neither game objects nor components take a shorter path that
 * only creates, adopts and copies fields.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/Asset.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fp {
namespace {

void CopyFields(const Object* from, Object* to) {
  const TypeDescriptor* d = TypeRegistry::Get().Of(from);
  if (!d) return;
  for (const FieldInfo* f : d->AllFields()) f->copy(from, to);
}

void RemapFields(Object* obj, const RemapTable& table) {
  const TypeDescriptor* d = TypeRegistry::Get().Of(obj);
  if (!d) return;
  for (const FieldInfo* f : d->AllFields())
    if (f->remap) f->remap(obj, table);
}

GameObject* CopyNode(GameObject* src, Transform* parent, RemapTable& table, std::vector<Object*>& made) {
  GameObject* go = parent ? GameObject::CreateChild(src->name(), parent) : GameObject::Create(src->name());
  go->SetTag(src->tag());
  go->SetLayer(src->layer());
  go->SetStatic(src->isStatic());
  go->SetActive(src->activeSelf());
  Transform* t = go->transform();
  Transform* st = src->transform();
  t->SetLocalPositionAndRotation(st->localPosition(), st->localRotation());
  t->SetLocalScale(st->localScale());
  table.Add(src, go);
  table.Add(st, t);
  for (Component* c : src->components()) {
    // The new game object already has its transform, whose values were copied above.
    if (c == st) continue;
    Component* copy = go->AddComponent(c->GetType());
    if (!copy) continue;
    CopyFields(c, copy);
    if (auto* b = dynamic_cast<Behaviour*>(copy)) b->SetEnabled(c->enabled());
    table.Add(c, copy);
    made.push_back(copy);
  }
  for (Transform* child : st->children()) CopyNode(child->gameObject(), t, table, made);
  return go;
}

}  // namespace

namespace detail {

GameObject* CloneHierarchy(GameObject* original, Transform* parent, bool worldPositionStays, bool cloneName,
                           RemapTable& table) {
  Engine& engine = Engine::Current();
  Lifecycle& life = engine.lifecycle();
  // The copy starts with local values only. An original at local x 2 under an unrotated, unscaled
  // parent at x 10 would stand at 2 as a root; this saved pose puts it back at 12.
  Vector3 worldPos = original->transform()->position();
  Quaternion worldRot = original->transform()->rotation();
  std::vector<Object*> made;
  size_t nodes = 0;
  // Sizes the table: one entry for each game object plus its components, so an object with a
  // transform and two more components counts 4.
  auto count = [&](auto& self, const Transform* t) -> void {
    nodes += t->gameObject()->components().size() + 1;
    for (const Transform* c : t->children()) self(self, c);
  };
  count(count, original->transform());
  table.Reserve(nodes);
  made.reserve(nodes);
  life.BeginDeferActivation();
  GameObject* root = CopyNode(original, nullptr, table, made);
  if (parent) {
    root->transform()->SetParent(parent, worldPositionStays);
    if (worldPositionStays) root->transform()->SetPositionAndRotation(worldPos, worldRot);
  } else {
    root->transform()->SetPositionAndRotation(worldPos, worldRot);
  }
  if (cloneName) root->SetName(original->name() + "(Clone)");
  // Waits for the whole tree, since a component may refer to an object that is copied after it.
  for (Object* o : made) RemapFields(o, table);
  // Wakes the copy (unless an outer build is still going on), references already
  // pointing into it.
  life.EndDeferActivation();
  return root;
}

}  // namespace detail

Object* Instantiate(Object* original, Transform* parent, bool worldPositionStays) {
  if (!IsAlive(original)) {
    Log::Error("[ERROR] [ASSETS] Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  RemapTable table;
  if (auto* go = dynamic_cast<GameObject*>(original))
    return detail::CloneHierarchy(go, parent, worldPositionStays, true, table);
  // The component's whole game object is copied with its children, and the table then gives the
  // matching component.
  if (auto* c = dynamic_cast<Component*>(original)) {
    detail::CloneHierarchy(c->gameObject(), parent, worldPositionStays, true, table);
    return table.Find(c);
  }
  const TypeInfo& type = original->GetType();
  if (!type.create) {
    Log::Error("[ERROR] [ASSETS] Instantiate: {} cannot be created", type.name);
    return nullptr;
  }
  Object* copy = type.create();
  Engine::Current().registry().Adopt(copy);
  CopyFields(original, copy);
  copy->SetName(original->name() + "(Clone)");
  return copy;
}

}  // namespace fp
