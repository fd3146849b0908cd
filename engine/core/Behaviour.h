#pragma once
// A switchable component with per-frame calls, application notifications and
// routines. Override only what you need: the engine ticks a type's Update,
// LateUpdate or FixedUpdate only when the type (or a base below Behaviour) declares it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Collider;

class Behaviour : public Component {
  FP_OBJECT(Behaviour, Component)
public:
  using CallbackRoot = Behaviour;
  Behaviour() { isBehaviour_ = true; }

  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait. Refused (logged, null handle)
  // when the object is inactive. Routines stop when the object is deactivated or
  // destroyed, not when the behaviour is disabled.
  Coroutine StartCoroutine(Routine routine);
  // The same, under a name that StopCoroutine(name) finds.
  Coroutine StartCoroutine(std::string name, Routine routine);
  void StopCoroutine(const Coroutine& routine);
  // Stops every routine of this behaviour started under that name.
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  bool IsRoutineRunning(std::string_view name) const;
  int runningRoutineCount() const { return static_cast<int>(routines_.size()); }

protected:
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts, sent to every behaviour on both objects' game objects.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

private:
  friend class Lifecycle;
  friend class PhaseList;
  friend class RoutineScheduler;

  bool started_ = false;
  bool startQueued_ = false;
  // Slot in each phase list: >= 0 in the list, <= -2 waiting to be merged, -1 absent.
  int32_t phaseSlot_[4] = {-1, -1, -1, -1};
  std::vector<RoutineEntry*> routines_;
};

}  // namespace fp
