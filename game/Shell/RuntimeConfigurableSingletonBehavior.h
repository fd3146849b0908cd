#pragma once
// A settings asset (T derives from RuntimeConfigurableSingletonBehavior<T>)
// that also takes part in the frame: on acquisition it gets a carrier object that
// survives scene changes, with a RuntimeProxySingletonBehaviour forwarding start,
// frame, quit and pause calls to the asset and running its routines. The carrier
// lives until the context ends.
//
// Acquisition is as RuntimeConfigurableSingleton's (first loaded T, else the
// resource named after T), except that a missing asset throws
// NullReferenceError without logging.

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Action.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "game/Shell/ContextSlot.h"
#include "game/Shell/RuntimeConfigurableSingleton.h"
#include "engine/core/Routine.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/RuntimeProxySingletonBehaviour.h"
#include "game/Shell/SplitCamelCase.h"

#include <string>
#include <string_view>

namespace fp::game {

template <class T>
class RuntimeConfigurableSingletonBehavior : public fp::Asset {
  FP_GENERIC_OBJECT(RuntimeConfigurableSingletonBehavior, fp::Asset)
public:
  // Never null.
  static T* Instance() {
    bool fresh = false;
    const std::string name = ResourceName();
    T* t = LookUpSettings(_instance, name, fresh);
    if (!t) throw SettingsNotFound<T>(name);
    if (fresh) Acquired(t);
    return t;
  }

  // Loads the resource (without looking among loaded objects) unless an instance
  // is cached. A missing resource throws NullReferenceError.
  static void CreateInstance() {
    if (_instance) return;
    const std::string name = ResourceName();
    T* t = fp::Resources::Load<T>(name);
    if (!t) throw SettingsNotFound<T>(name);
    _instance = t;
    Acquired(t);
  }

  // Hook for content tools; the game never calls it.
  static void CreateDefaults() {}
  static std::string SplitCamelCase(std::string_view input) { return ::fp::game::SplitCamelCase(input); }
  static std::string ResourceName() { return SplitCamelCase(T::StaticType().name); }

  // The carrier; absent until acquired.
  fp::Transform* transform() const { return transform_.get(); }
  fp::GameObject* gameObject() const { return gameObject_.get(); }

  // Routines run on the carrier's proxy, so they outlive every scene.
  fp::Coroutine StartCoroutine(fp::Routine routine) { return _events->StartCoroutine(std::move(routine)); }
  void StopCoroutine(const fp::Coroutine& routine) { _events->StopCoroutine(routine); }
  void StopAllCoroutines() { _events->StopAllCoroutines(); }

protected:
  RuntimeConfigurableSingletonBehavior() = default;

  // Once per acquisition, after the carrier is set up.
  virtual void OnInstanceLoad() = 0;
  // Once, when the carrier's proxy first runs (the frame after acquisition).
  virtual void OnStart() = 0;
  // Every frame from then on.
  virtual void OnUpdate() = 0;
  virtual void OnApplicationQuit() = 0;
  // True when the application is sent to the background, false when it returns.
  virtual void OnApplicationPause(bool pause) = 0;

private:
  static void Acquired(T* t) {
    auto* self = static_cast<RuntimeConfigurableSingletonBehavior*>(t);
    self->RegisterEvents();
    self->OnInstanceLoad();
  }

  void RegisterEvents() {
    fp::GameObject* carrier = gameObject_.get();
    if (!carrier) {
      carrier = fp::GameObject::Create(name());
      gameObject_ = carrier;
      transform_ = carrier->transform();
      fp::Object::DontDestroyOnLoad(carrier);
    }
    RuntimeProxySingletonBehaviour* proxy = _events.get();
    if (!proxy) proxy = carrier->GetComponent<RuntimeProxySingletonBehaviour>();
    if (!proxy) proxy = carrier->AddComponent<RuntimeProxySingletonBehaviour>();
    _events = proxy;
    proxy->targetObject = this;
    // Appended without looking for an earlier registration: the cached handle
    // only reads absent once the asset is gone, so an asset is acquired once
    // per context.
    proxy->onStart.Add(fp::Callback<>::Bind(this, &RuntimeConfigurableSingletonBehavior::OnStart));
    proxy->onUpdate.Add(fp::Callback<>::Bind(this, &RuntimeConfigurableSingletonBehavior::OnUpdate));
    proxy->onApplicationQuit.Add(
        fp::Callback<>::Bind(this, &RuntimeConfigurableSingletonBehavior::OnApplicationQuit));
    proxy->onApplicationPause.Add(
        fp::Callback<bool>::Bind(this, &RuntimeConfigurableSingletonBehavior::OnApplicationPause));
  }


  fp::Ref<fp::Transform> transform_;
  fp::Ref<fp::GameObject> gameObject_;
  fp::Ref<RuntimeProxySingletonBehaviour> _events;
  static inline ContextSlot<T> _instance;
};

}  // namespace fp::game
