#pragma once
// The navigation link joining two doors, on its own "Link" object at the world
// origin (so the link's end points are world positions). One per pair of doors,
// whichever of them asks first; the navigation link's custom data is this
// component, which is how the hero's link traversal finds the doors.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp {
class NavMeshLink;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Door;

class DoorLink : public fp::Behaviour {
  FP_OBJECT(DoorLink, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<DoorLink>& t);

  // The link for the pair, found in LinkInstances (either order) or new.
  static DoorLink* Create(Door* start, Door* end);

  Door* start() const;
  Door* end() const;
  fp::NavMeshLink* link() const;

  // True when the link can be passed: both doors exist, are active and enabled
  // and neither is locked. (The name reads the other way round; every user relies
  // on this meaning.)
  bool isLocked() const;

  // Opens the navigation link exactly when passable and, if so, moves its ends to
  // the pivots' current world positions and re-registers it.
  void UpdateLink();
  // Closes the navigation link (a door of the pair went away or was disabled).
  void DisableLink();
  // Re-registers the navigation link at its current ends without deciding
  // passability again (a door of the pair was enabled).
  void RefreshLink();

  // True when this link joins that door.
  bool Joins(const Door* door) const;

  // Every existing door link.
  static const std::vector<fp::Ref<DoorLink>>& Instances() { return LinkInstances; }

  fp::Ref<Door> _start;
  fp::Ref<Door> _end;
  fp::Ref<fp::NavMeshLink> _link;

protected:
  void OnDestroy() override;

private:
  static void ResetStatics();
  static void Track();
  static inline std::vector<fp::Ref<DoorLink>> LinkInstances;
};

}  // namespace fp::game
