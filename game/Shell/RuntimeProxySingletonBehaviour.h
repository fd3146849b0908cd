#pragma once
// The scene-side half of a RuntimeConfigurableSingletonBehavior: a component on
// the settings asset's carrier object that forwards its start, frame, quit and
// pause calls to the callbacks the asset registered, and runs its routines.

#include "engine/assets/Asset.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp::game {

class RuntimeProxySingletonBehaviour : public fp::Behaviour {
  FP_OBJECT(RuntimeProxySingletonBehaviour, fp::Behaviour)
public:
  // Each list behaves like a GameEvent's: copy-on-write, duplicates allowed,
  // Remove drops the most recent equal entry.
  fp::Action<> onStart;            // once, before the component's first frame
  fp::Action<> onUpdate;           // every frame
  fp::Action<> onApplicationQuit;  // when the application quits
  fp::Action<bool> onApplicationPause;  // true when sent to the background, false on return

  // The asset served; informational.
  fp::Ref<fp::Asset> targetObject;

  static void Reflect(fp::TypeBuilder<RuntimeProxySingletonBehaviour>& t);

protected:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool pause) override;
};

}  // namespace fp::game
