#pragma once
// A scene object: name, tag, layer, active and static flags, the scene it
// belongs to, a Transform and the components attached to it.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class GameObject final : public Object {
  FP_OBJECT(GameObject, Object)
public:
  // New active root object in the scene being built, else the active scene.
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, Scene scene);
  // New object as the last child of `parent`, with identity local values; its
  // activity follows the parent's. Cheaper than Create + SetParent.
  static GameObject* CreateChild(std::string name, Transform* parent);

  Transform* transform() const { return transform_; }
  Scene scene() const { return Scene(sceneHandle_); }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  int layer() const { return layer_; }
  // 0..31; anything else is refused with a logged error.
  void SetLayer(int layer);

  // Whether the object is meant never to move once its scene is built; its own,
  // not passed to children. A record for the code that reads it: nothing checks
  // or enforces it.
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool isStatic) { isStatic_ = isStatic; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    T* c = new T();
    Attach(c);
    return c;
  }
  // By type identity (loaders). Null for abstract types (logged).
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (!c->destroying_)
        if (T* t = As<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->destroying_)
        if (T* t = As<T>(c)) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first in sibling order.
  // Inactive objects are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<Component*>& components() const { return components_; }
  bool isTemplate() const { return dormant_; }

  // Look-ups across loaded scenes (active objects only).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  GameObject();

private:
  friend class Lifecycle;
  friend class SceneSystem;
  friend class Transform;
  void Attach(Component* c);
  // `c` as a T, or null. A type with its own FP_OBJECT is matched by its TypeInfo
  // chain (a few pointer steps); interfaces and the rest by dynamic_cast, which
  // compares type names and was most of a menus frame's time in the UI walks.
  template <class T>
  static T* As(Component* c) {
    if constexpr (detail::OwnTypeInfo<T> && std::is_base_of_v<Component, T>)
      return c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  static GameObject* NewWithTransform(std::string name);

  Transform* transform_ = nullptr;
  std::vector<Component*> components_;  // [0] is the Transform
  std::string tag_ = "Untagged";
  int sceneHandle_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isStatic_ = false;
  bool destroying_ = false;
  // Templates (prefab contents) live in a hidden scene and never wake up.
  bool dormant_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  auto visit = [&](auto& self, const GameObject* go) -> void {
    if (!includeInactive && !go->activeInHierarchy_) return;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
    for (Transform* child : go->transform_->children()) self(self, child->gameObject());
  };
  visit(visit, this);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace fp
