#pragma once
// The global routine runner: routines that must outlive the component that wants
// them (a volume fade across a scene change, the transition itself) run on one
// hidden component whose object survives scene changes and is never saved.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace fp::game {

class CoroutinesMananger : public fp::Behaviour {
  FP_OBJECT(CoroutinesMananger, fp::Behaviour)
public:
  // The one instance; absent until first needed, and again once its object has
  // been destroyed. Cleared when an engine context ends.
  static fp::Ref<CoroutinesMananger> global;

  // The instance, made on first use: a hidden object (HideAndDontSave) moved to
  // the scene that scene changes never unload.
  static CoroutinesMananger* GetGlobal();
  // Runs `routine` across frames on the instance; the handle is for Stop.
  static fp::Coroutine Start(fp::Routine routine);
  // Stops a routine started with Start; nothing when it has ended already.
  static void Stop(const fp::Coroutine& routine);

protected:
  using fp::Behaviour::Start;  // the lifecycle call, beside the static runner above
};

}  // namespace fp::game
