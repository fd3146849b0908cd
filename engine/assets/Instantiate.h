#pragma once
// Copies of objects. A game object is copied with its children and components
// (their registered fields); references that point inside the original are
// re-pointed at the copy, references to anything else are kept. The copy wakes
// (Awake/OnEnable) before Instantiate returns, unless a scene is being built, in
// which case it wakes with the scene. Copying an asset copies its fields.

#include "engine/core/GameObject.h"

namespace fp {

class RemapTable;

// `parent` null: a root of the active scene at the original's world pose.
// Otherwise under `parent`, keeping the original's world pose or its local values.
Object* Instantiate(Object* original, Transform* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  return dynamic_cast<T*>(Instantiate(static_cast<Object*>(original), parent, worldPositionStays));
}

namespace detail {
// The copy of `original`'s hierarchy, with every original->copy pair in `table`.
// `cloneName`: append "(Clone)" to the root's name.
GameObject* CloneHierarchy(GameObject* original, Transform* parent, bool worldPositionStays, bool cloneName,
                           RemapTable& table);
}  // namespace detail

}  // namespace fp
