/*
 * Keeps one shared list of references to the enabled raycasters: enabling appends, disabling
 * removes, and readers get a fresh vector of the live ones.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace fp {

namespace {
std::vector<Ref<BaseRaycaster>> g_raycasters;
bool g_resetAdded = false;
}  // namespace

std::vector<BaseRaycaster*> BaseRaycaster::all() {
  std::vector<BaseRaycaster*> out;
  for (const Ref<BaseRaycaster>& r : g_raycasters)
    if (BaseRaycaster* p = r.get()) out.push_back(p);
  return out;
}

void BaseRaycaster::OnEnable() {
  if (!g_resetAdded) {
    g_resetAdded = true;
    StaticResets::Add([] { g_raycasters.clear(); });
  }
  // Entries whose raycaster is gone are swept here, so the list doesn't grow with dead references.
  std::erase_if(g_raycasters, [](const Ref<BaseRaycaster>& r) { return !r; });
  g_raycasters.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
  std::erase_if(g_raycasters, [this](const Ref<BaseRaycaster>& r) { return !r || r.get() == this; });
}

}  // namespace fp
