/*
 * Relays the engine's lifecycle calls to callback lists that the settings asset fills right after
 * adding this component; a list with no entries is skipped.
 */
#include "game/Shell/RuntimeProxySingletonBehaviour.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void RuntimeProxySingletonBehaviour::Start() {
  if (!onStart.empty()) onStart.Invoke();
}

void RuntimeProxySingletonBehaviour::Update() {
  if (!onUpdate.empty()) onUpdate.Invoke();
}

void RuntimeProxySingletonBehaviour::OnApplicationQuit() {
  if (!onApplicationQuit.empty()) onApplicationQuit.Invoke();
}

void RuntimeProxySingletonBehaviour::OnApplicationPause(bool pause) {
  if (!onApplicationPause.empty()) onApplicationPause.Invoke(pause);
}

void RuntimeProxySingletonBehaviour::Reflect(fp::TypeBuilder<RuntimeProxySingletonBehaviour>& t) {
  // The callback lists are not registered here; RegisterEvents binds them at run time.
  t.Field("targetObject", &RuntimeProxySingletonBehaviour::targetObject);
}

}  // namespace fp::game
