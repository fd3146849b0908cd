#pragma once
// The base of a level controller (T is the concrete controller, which derives
// from LogicBaseBehaviour<T>): the settings asset, the level camera and the
// level-progression operations. It is a scene singleton (RuntimeSingletonBehaviour):
// other components reach the controller of the loaded level through
// T::Instance(), found anew in each level scene.
//
// Levels are named after their scenes. Progression reads the package registry
// (game/progress): the level after the last one of a package is the end scene
// "End"; a scene that belongs to no package has no next level, and finishing it
// loads nothing (a warning says so).

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/RuntimeSingletonBehaviour.h"
#include "game/level/GameConstants.h"

#include <string>

namespace fp {
class Camera;
}

namespace fp::game {

namespace logic_detail {
// The non-generic work of LogicBaseBehaviour, in LogicBaseBehaviour.cpp.
fp::Camera* FindCamera(fp::Ref<fp::Camera>& cache, const fp::Component* owner);
void StartLevel(const std::string& levelName);
void UnlockLevelAfter(const std::string& levelName);
// False when the active scene is the last of its package (the caller exits to
// the end scene); true when it changed scenes or there was nothing to change to.
bool ChangeToNextLevel();
void ExitToCredits();
}  // namespace logic_detail

template <class T>
class LogicBaseBehaviour : public RuntimeSingletonBehaviour<T> {
  FP_GENERIC_OBJECT(LogicBaseBehaviour, RuntimeSingletonBehaviour<T>)
public:
  // The settings asset, cached on first use. A missing asset is reported and
  // throws (RuntimeConfigurableSingleton): the level cannot run without it.
  GameConstants* Settings() {
    if (GameConstants* s = _settings.get()) return s;
    _settings = GameConstants::Instance();
    return _settings.get();
  }

  // The level camera: the cached one while it is active and enabled, else a
  // camera on this object, the main camera, the current camera, any camera of
  // the loaded scenes. Null when there is none.
  fp::Camera* camera() { return logic_detail::FindCamera(_camera, this); }

  // The level named after this object's scene: played, unlocked, the checkpoint
  // (not flushed).
  void StartCurrentLevel() { logic_detail::StartLevel(levelName()); }
  // Called first when the level is complete.
  virtual void EndedCurrentLevel() {}
  // The level after this one is unlocked and becomes the checkpoint; after the
  // very last level the checkpoint is cleared. Flushes the level records.
  // Nothing marks a level complete.
  void UnlockNextLevel() { logic_detail::UnlockLevelAfter(levelName()); }
  // The next level of the active scene's package through the transition, or
  // the end scene after the package's last level.
  void NextLevel() {
    if (!logic_detail::ChangeToNextLevel()) ExitToCredits();
  }
  // Time scale back to 1 and the end scene "End" through the transition.
  void ExitToCredits() { logic_detail::ExitToCredits(); }
  void PreviousLevel() { fp::Log::Error("[ERROR] [LOGIC] PreviousLevel not implemented"); }

protected:
  LogicBaseBehaviour() = default;
  std::string levelName() const { return this->gameObject()->scene().name(); }

  fp::Ref<GameConstants> _settings;
  fp::Ref<fp::Camera> _camera;
};

}  // namespace fp::game
