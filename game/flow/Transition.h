#pragma once
// Every scene change of the game goes through Transition: ChangeTo and Reload are
// static, backed by one persistent transition object (made at start-up from the
// "Tansition Config" settings asset) that covers the screen, loads the scenes
// behind the cover and uncovers once a scene has loaded. Player input (the game's
// Input facade and the UI events) is off while the screen is covered.
//
// The object becomes `current` 0.5 s of game time after it is enabled; until then,
// or when there is none, changes happen at once without a cover. Scene names not
// in the build list are refused before anything changes (the cover would
// otherwise stay closed, input off, waiting for a load that never comes).
//
// A change goes: covering (input off) -> cover complete -> the scenes load ->
// every scene load, additive ones included, restarts the uncovering (input on)
// -> uncovered.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace fp::game {

class Transition : public fp::Behaviour {
  FP_OBJECT(Transition, fp::Behaviour)
public:
  // Seconds of game time between enabling and becoming current.
  static constexpr float kReadyDelay = 0.5f;

  // The active transition object, or null.
  static Transition* current();

  // Changes to `sceneName` (the only scene), adding `otherScenes` in order.
  static void ChangeTo(const std::string& sceneName, const std::vector<std::string>& otherScenes = {});
  // The same with scene handles; their names are used.
  static void ChangeTo(fp::Scene scene, const std::vector<fp::Scene>& otherScenes = {});
  // Reloads the active scene. Running tweens are discarded first.
  static void Reload();

protected:
  void OnEnable() override;
  void OnDisable() override;
  // The hook of `current` for every scene load: time scale back to 1, tweens
  // discarded, input switched on, then EndTransition.
  virtual void OnSceneLoaded(fp::Scene scene, fp::LoadSceneMode mode);
  // Covers the screen, then loads `sceneNames` (or reloads them when `reload`).
  virtual void BeginTransitionTo(const std::vector<std::string>& sceneNames) = 0;
  // Uncovers the screen.
  virtual void EndTransition() = 0;

  // The reload of a list of scene names. With one scene loaded: the first name
  // as the only scene, then the others added, each load awaited. With several:
  // the named scenes unloaded one after another, then loaded as above, and the
  // first made the active scene.
  static fp::Routine ReloadScenes(std::vector<std::string> sceneNames);
  // On the global routine runner: one frame later, the UI event system and the
  // game's Input facade on or off.
  static void SwitchInput(bool enable);

  // The next cover-complete reloads rather than loads.
  bool reload = false;

private:
  fp::Routine BecomeReady();

  fp::Coroutine ready_;
  bool hooked_ = false;
};

}  // namespace fp::game
