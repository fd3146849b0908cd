/*
 * Enters the flow's component types in the type registry and hooks the transition's setup into
 * engine start-up. The two functions are independent: the first acts on the registry at once,
 * while the second only leaves a callback with the engine for a later phase.
 */
#include "game/flow/FlowTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "game/flow/ActionChangeScene.h"
#include "game/flow/ActionMusicToggle.h"
#include "game/flow/ActionNextLevel.h"
#include "game/flow/ActionPause.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/ContinueItem.h"
#include "game/flow/ContinueScript.h"
#include "game/flow/DestroySelf.h"
#include "game/flow/Dialog/Dialog.h"
#include "game/flow/EndMenu.h"
#include "game/flow/ExcellentChoiceMenu.h"
#include "game/flow/GameCoverCleanup.h"
#include "game/flow/GameCoverControl.h"
#include "game/flow/GameoverControl.h"
#include "game/flow/Hud.h"
#include "game/flow/Intro.h"
#include "game/flow/JumpStraightToGame.h"
#include "game/flow/JumpToScene.h"
#include "game/flow/OptionsPage.h"
#include "game/flow/OptionsScript.h"
#include "game/flow/PackageItem.h"
#include "game/flow/PackageItemMobile.h"
#include "game/flow/PageBehaviour.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/QuitScript.h"
#include "game/flow/SimpleHighlight.h"
#include "game/flow/TansitionConfig.h"
#include "game/flow/TitleScreen.h"
#include "game/flow/Transition.h"
#include "game/flow/TransitionFade.h"

namespace fp::game {

// Register takes the type as a template argument, so each class must be visible here, which is
// what the long include list is for. A new flow type needs both its header above and a line below.
// ActionRestartScene, Selector and LevelSelectorItem have no header of their own name in that list
// and arrive through the others.
void RegisterFlowTypes() {
  auto& r = TypeRegistry::Get();
  r.Register<Transition>();
  r.Register<TransitionFade>();
  r.Register<TansitionConfig>();
  r.Register<GameCoverControl>();
  r.Register<GameCoverCleanup>();
  r.Register<ContinueScript>();
  r.Register<ContinueItem>();
  r.Register<JumpToScene>();
  r.Register<JumpStraightToGame>();
  r.Register<GameoverControl>();
  r.Register<EndMenu>();
  r.Register<Hud>();
  r.Register<ActionMusicToggle>();
  r.Register<ActionNextLevel>();
  r.Register<ActionPause>();
  r.Register<PauseMenu>();
  r.Register<SimpleHighlight>();
  r.Register<ActionChangeScene>();
  r.Register<ActionRestartScene>();
  r.Register<QuitScript>();
  r.Register<OptionsScript>();
  r.Register<OptionsPage>();
  r.Register<DestroySelf>();
  r.Register<PageBehaviour>();
  r.Register<TitleScreen>();
  r.Register<Intro>();
  r.Register<Dialog>();
  r.Register<Selector>();
  r.Register<CompleteListLevelSelector>();
  r.Register<LevelSelectorItem>();
  r.Register<PackageItem>();
  r.Register<PackageItemMobile>();
  r.Register<ExcellentChoiceMenu>();
}

void RegisterFlowStartupHooks(fp::Engine& engine) {
  // The callback waits for the phase after the first scene has loaded. It captures nothing, so it
  // holds no reference to this function's engine parameter and can safely outlive the call.
  engine.startup().Register(fp::StartupPhase::AfterFirstSceneLoad, fp::startup::kTransition,
                            "TansitionConfig.AutoCreateInstance", [] { TansitionConfig::AutoCreateInstance(); });
}

}  // namespace fp::game
