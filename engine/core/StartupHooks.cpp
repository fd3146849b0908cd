/*
 * Collects callbacks per phase and runs each phase at most once, in slot order. A hook that throws
 * is logged and the ones after it still run.
 */
#include "engine/core/StartupHooks.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace fp {

void StartupHooks::Register(StartupPhase phase, int slot, std::string name, std::function<void()> hook) {
  if (ran_[int(phase)]) {
    Log::Warning("[WARN] [ENGINE] Start-up hook \"{}\" registered after its phase ran; it will not run", name);
    return;
  }
  // The sequence is the hook count before the push; it breaks ties because std::sort does not keep
  // equal slots in order.
  hooks_.push_back({phase, slot, hooks_.size(), std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
  if (ran_[int(phase)]) return;
  // Set before the hooks run, so a hook that calls Run for its own phase does nothing.
  ran_[int(phase)] = true;
  std::vector<const Hook*> list;
  for (const Hook& h : hooks_)
    if (h.phase == phase) list.push_back(&h);
  std::sort(list.begin(), list.end(),
            [](const Hook* a, const Hook* b) { return a->slot != b->slot ? a->slot < b->slot : a->sequence < b->sequence; });
  for (const Hook* h : list) {
    try {
      h->fn();
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [ENGINE] Exception in start-up hook \"{}\": {}", h->name, e.what());
    } catch (...) {
      Log::Error("[ERROR] [ENGINE] Unknown exception in start-up hook \"{}\"", h->name);
    }
  }
}

}  // namespace fp
