/*
 * Creates game objects, attaches components, switches objects on and off and finds them by name or
 * tag. Both ways of creating start from a bare object with a Transform and then place it, under a
 * scene or under a parent. Attaching and activity changes update the object's own data first and
 * then hand over to the Lifecycle, which may run game code before the call returns. The look-ups
 * walk the loaded scenes' active objects, parents before children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace fp {

GameObject::GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  Engine& e = Engine::Current();
  return Create(std::move(name), Scene(e.scenes().TargetSceneForNewObjects()));
}

// The object belongs to no scene or parent yet; the caller must place it. The Transform skips
// Attach, so it gets no lifecycle callbacks, and it goes in first to hold components_[0].
GameObject* GameObject::NewWithTransform(std::string name) {
  Engine& e = Engine::Current();
  GameObject* go = e.registry().Create<GameObject>();
  go->SetName(std::move(name));
  Transform* t = new Transform();
  t->gameObject_ = go;
  t->sequence_ = e.lifecycle().NextSequence();
  e.registry().Adopt(t);
  go->transform_ = t;
  go->components_.push_back(t);
  return go;
}

GameObject* GameObject::Create(std::string name, Scene scene) {
  Engine& e = Engine::Current();
  GameObject* go = NewWithTransform(std::move(name));
  Transform* t = go->transform_;
  int handle = scene.IsValid() && scene.isLoaded() ? scene.handle() : e.scenes().TargetSceneForNewObjects();
  e.scenes().AddRoot(t, handle);
  // Read after AddRoot, since a bare object's sceneHandle_ is still 0.
  if (const SceneData* d = e.scenes().Data(go->sceneHandle_)) go->dormant_ = d->dormant;
  return go;
}

GameObject* GameObject::CreateChild(std::string name, Transform* parent) {
  if (!parent || !IsAlive(parent)) return Create(std::move(name));
  GameObject* go = NewWithTransform(std::move(name));
  Transform* t = go->transform_;
  GameObject* p = parent->gameObject();
  go->sceneHandle_ = p->sceneHandle_;
  go->dormant_ = p->dormant_;
  // Copying the parent's state is enough: the new object has no components to wake and no children
  // to update.
  go->activeInHierarchy_ = p->activeInHierarchy_;
  t->parent_ = parent;
  parent->children_.push_back(t);
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("[ERROR] [ENGINE] A game object can only be in one layer; layer {} for \"{}\" is outside 0..31",
               layer, name());
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy_;
  bool now = active && parentActive;
  // Switching on a child of an inactive parent ends here: its own flag is stored, and it wakes
  // when the parent does.
  if (now == activeInHierarchy_) return;
  // Every descendant whose own flag is set follows this object's new state.
  std::vector<GameObject*> changed;
  auto visit = [&](auto& self, GameObject* go) -> void {
    if (go != this && !go->activeSelf_) return;
    go->activeInHierarchy_ = now;
    changed.push_back(go);
    for (Transform* c : go->transform_->children()) self(self, c->gameObject());
  };
  visit(visit, this);
  // Called once the whole subtree has its new flags, so no callback sees it half switched.
  Engine::Current().lifecycle().OnActivityChanged(changed, now);
}

void GameObject::Attach(Component* c) {
  Engine& e = Engine::Current();
  c->gameObject_ = this;
  c->sequence_ = e.lifecycle().NextSequence();
  e.registry().Adopt(c);
  components_.push_back(c);
  // Comes last because it may run Awake and OnEnable at once, and these need the owner, the
  // registry id and the place in components_.
  e.lifecycle().OnComponentAttached(c);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create || !type.IsA(Component::StaticType())) {
    Log::Error("[ERROR] [ENGINE] Cannot add a component of type {} to \"{}\"", type.name, name());
    return nullptr;
  }
  if (type.IsA(Transform::StaticType())) return transform_;
  Component* c = static_cast<Component*>(type.create());
  Attach(c);
  return c;
}

namespace {
template <class F>
void ForEachActiveObject(F&& f) {
  for (SceneData* s : Engine::Current().scenes().LoadedScenes()) {
    auto visit = [&](auto& self, Transform* t) -> bool {
      GameObject* go = t->gameObject();
      // Returning true skips this subtree but goes on with its siblings; false, from f, ends the
      // whole walk.
      if (!go->activeInHierarchy()) return true;
      if (!f(go)) return false;
      for (Transform* c : t->children())
        if (!self(self, c)) return false;
      return true;
    };
    for (Transform* root : std::vector<Transform*>(s->roots))
      if (!visit(visit, root)) return;
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject* go) {
    // Objects being destroyed stay in their scene while their OnDisable and OnDestroy run, so they
    // are left out by flag.
    if (go->name() == name && !go->destroying_) found = go;
    return !found;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject* go) {
    if (go->tag_ == tag && !go->destroying_) found = go;
    return !found;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachActiveObject([&](GameObject* go) {
    if (go->tag_ == tag && !go->destroying_) out.push_back(go);
    return true;
  });
  return out;
}

}  // namespace fp
