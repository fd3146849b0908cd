/*
 * Creates, shares and closes the navigation links between doors. Create looks through the static
 * list for the pair before building a new object, and OnDestroy takes the component out of that
 * list again. Passability is worked out from both doors on each UpdateLink rather than stored, so
 * a change to either door needs that call to take effect.
 */
#include "game/level/DoorLink.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshLink.h"
#include "game/level/Door.h"
#include "game/level/GameConstants.h"

#include <algorithm>

namespace fp::game {

namespace {
// Where a door's link ends: its pivot, or the door itself when it has none.
fp::Vector3 EndOf(const Door* door) {
  if (fp::Transform* p = door->pivot()) return p->position();
  return door->transform()->position();
}

bool Usable(const Door* door) { return door && door->isActiveAndEnabled() && !door->isLocked(); }
}  // namespace

void DoorLink::Reflect(fp::TypeBuilder<DoorLink>& t) {
  t.Field("_start", &DoorLink::_start).Field("_end", &DoorLink::_end).Field("_link", &DoorLink::_link);
}

void DoorLink::ResetStatics() { LinkInstances.clear(); }

void DoorLink::Track() {
  // The static initialiser runs once, so repeated Create calls register the reset a single time.
  // The list is static and would otherwise carry its entries past a reset.
  static const bool once = (fp::StaticResets::Add(&ResetStatics), true);
  (void)once;
}

DoorLink* DoorLink::Create(Door* start, Door* end) {
  Track();
  for (const fp::Ref<DoorLink>& ref : LinkInstances) {
    DoorLink* l = ref.get();
    // A link about to be destroyed is not reused; the pair gets a new one.
    if (!l || l->isDestroyPending()) continue;
    Door* a = l->start();
    Door* b = l->end();
    // When A lists B and B lists A, the second call matches in reverse order and returns the first
    // call's link.
    if ((a == start && b == end) || (a == end && b == start)) return l;
  }

  const GameConstants* constants = GameConstants::Instance();
  // Built inactive so that the navigation link registers once, already configured.
  fp::GameObject* go = fp::GameObject::Create("Link");
  go->SetActive(false);
  DoorLink* doorLink = go->AddComponent<DoorLink>();
  doorLink->_start = start;
  doorLink->_end = end;
  fp::NavMeshLink* link = go->AddComponent<fp::NavMeshLink>();
  link->SetBidirectional(true);
  link->SetArea(constants->NavMeshDoorAreaId);
  link->SetWidth(constants->NavMeshDoorWidth);
  link->SetCustomData(doorLink);
  if (start && end) {
    link->SetStartPoint(EndOf(start));
    link->SetEndPoint(EndOf(end));
  }
  doorLink->_link = link;
  go->SetActive(true);

  // Run after activation to close the link at once if either door is locked or disabled.
  doorLink->UpdateLink();
  fp::Ref<DoorLink> ref(doorLink);
  if (std::find(LinkInstances.begin(), LinkInstances.end(), ref) == LinkInstances.end()) LinkInstances.push_back(ref);
  return doorLink;
}

Door* DoorLink::start() const { return _start.get(); }
Door* DoorLink::end() const { return _end.get(); }
fp::NavMeshLink* DoorLink::link() const { return _link.get(); }

bool DoorLink::isLocked() const { return Usable(start()) && Usable(end()); }

bool DoorLink::Joins(const Door* door) const {
  return door && (start() == door || end() == door);
}

void DoorLink::UpdateLink() {
  fp::NavMeshLink* l = link();
  if (!l) return;
  const bool passable = isLocked();
  l->SetEnabled(passable);
  // A closed link keeps its old end points; they are brought up to date when it next opens.
  if (!passable) return;
  l->SetStartPoint(EndOf(start()));
  l->SetEndPoint(EndOf(end()));
  l->UpdateLink();
}

void DoorLink::DisableLink() {
  if (fp::NavMeshLink* l = link()) l->SetEnabled(false);
}

void DoorLink::RefreshLink() {
  if (fp::NavMeshLink* l = link()) l->UpdateLink();
}

void DoorLink::OnDestroy() {
  // Whatever destroys this component, the link it stood for is closed with it.
  DisableLink();
  // Also sweeps out references that have gone null, not just this link's own entry.
  std::erase_if(LinkInstances, [this](const fp::Ref<DoorLink>& r) { return !r || r.get() == this; });
}

}  // namespace fp::game
