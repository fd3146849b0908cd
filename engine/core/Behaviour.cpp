/*
 * Holds the enabled flag and hands the work on: enable changes go to the engine's Lifecycle,
 * routine calls to its RoutineScheduler with this behaviour as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace fp {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored first, because the lifecycle receives only the pointer and must read the new value from
  // it.
  enabled_ = enabled;
  Engine::Current().lifecycle().OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return Engine::Current().routines().Start(this, {}, std::move(routine));
}

Coroutine Behaviour::StartCoroutine(std::string name, Routine routine) {
  return Engine::Current().routines().Start(this, std::move(name), std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Engine::Current().routines().Stop(this, routine); }

void Behaviour::StopCoroutine(std::string_view name) { Engine::Current().routines().Stop(this, name); }

void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

// Entries marked stopped or finished do not count, even while they are still listed.
bool Behaviour::IsRoutineRunning(std::string_view name) const {
  for (const RoutineEntry* e : routines_)
    if (e->name == name && !e->stopped && !e->finished) return true;
  return false;
}

}  // namespace fp
