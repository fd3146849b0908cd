#pragma once
// The single component of type T (T derives from RuntimeSingletonBehaviour<T>):
// the first T on the active objects of the loaded scenes, else a new one on its
// own object that survives scene changes and lives until the context ends.
//
// One found in a scene belongs to that scene: when the scene unloads the cached
// handle reads absent and the next Instance() searches again, so per-scene
// services (the level controller, the pause menu) are found anew in each scene.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "game/Shell/ContextSlot.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/TypeName.h"

namespace fp::game {

template <class T>
class RuntimeSingletonBehaviour : public fp::Behaviour {
  FP_GENERIC_OBJECT(RuntimeSingletonBehaviour, fp::Behaviour)
public:
  // Never null. Throws InvalidOperationError when the game is not running.
  static T* Instance() {
    if (!fp::Application::isPlaying())
      throw fp::InvalidOperationError("Singleton \"" + FullTypeName<T>() + "\" is runtime only");
    if (T* t = _instance.get()) return t;
    std::vector<T*> found = fp::FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (!_instance) CreateInstance();
    return _instance.get();
  }

  // Makes the instance on an object of its own, named after T, unless one is
  // cached already.
  static void CreateInstance() {
    if (_instance) return;
    fp::GameObject* go = fp::GameObject::Create(FullTypeName<T>());
    go->SetHideFlags(fp::HideFlags::DontSave);
    T* t = go->AddComponent<T>();
    // T's Awake may have asked for Instance() and cached this same component.
    if (!_instance) _instance = t;
    fp::Object::DontDestroyOnLoad(t);
  }

protected:
  RuntimeSingletonBehaviour() = default;

private:
  static inline ContextSlot<T> _instance;
};

}  // namespace fp::game
