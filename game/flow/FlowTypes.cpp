#include "game/flow/FlowTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "game/flow/Dialog/Dialog.h"
#include "game/flow/EndScreen.h"
#include "game/flow/PageBehaviour.h"
#include "game/flow/TansitionConfig.h"
#include "game/flow/Transition.h"
#include "game/flow/TransitionFade.h"

namespace fp::game {

void RegisterFlowTypes() {
  auto& r = TypeRegistry::Get();
  r.Register<Transition>();
  r.Register<TransitionFade>();
  r.Register<TansitionConfig>();
  r.Register<EndScreen>();
  r.Register<PageBehaviour>();
  r.Register<Dialog>();
}

void RegisterFlowStartupHooks(fp::Engine& engine) {
  engine.startup().Register(fp::StartupPhase::AfterFirstSceneLoad, fp::startup::kTransition,
                            "TansitionConfig.AutoCreateInstance", [] { TansitionConfig::AutoCreateInstance(); });
}

}  // namespace fp::game
