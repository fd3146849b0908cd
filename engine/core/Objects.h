#pragma once
// Look-ups of objects by type across the current context.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace fp {

// Components of type T (or implementing interface T) on objects of the loaded
// scenes, in scene and hierarchy order; inactive objects only with `includeInactive`.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (SceneData* s : Engine::Current().scenes().LoadedScenes())
    for (Transform* root : s->roots)
      for (T* t : root->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (SceneData* s : Engine::Current().scenes().LoadedScenes())
    for (Transform* root : s->roots)
      if (T* t = root->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// The first object of type T among every loaded object, assets included, in the
// order they were loaded or created. Objects whose destruction is pending are skipped.
template <class T>
T* FindFirstLoadedObject() {
  T* best = nullptr;
  uint32_t bestSerial = 0;
  Engine::Current().registry().ForEach([&](Object* o) {
    if (o->isDestroyPending()) return;
    if (T* t = dynamic_cast<T*>(o))
      if (!best || o->id().serial < bestSerial) {
        best = t;
        bestSerial = o->id().serial;
      }
  });
  return best;
}

}  // namespace fp
