#pragma once
// What a reference of type T makes of an object: the object itself when it is a
// T, else a game object's (or a component's object's) component of type T, else a
// component's game object when T is GameObject.

#include "engine/core/GameObject.h"

#include <type_traits>

namespace fp {

template <class T>
T* RefCast(Object* o) {
  if (!o) return nullptr;
  if (T* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  } else if constexpr (!std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<T>();
  }
  return nullptr;
}

}  // namespace fp
