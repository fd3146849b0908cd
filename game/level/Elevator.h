#pragma once
// A platform that moves only vertically, in whole steps of `_snapGrid` world
// units between `limitMin` and `limitMax` steps from where it starts (step 0).
//
// - Dragged: it follows the finger's height on a plane facing the camera, a step
//   at a time with a soft snap within 0.1 of a step, and when the finger lifts it
//   glides to the nearest step (halfway between two goes down).
// - Switched: a toggle or pressure plate calls SetPosition(Min or Max) and sets
//   `ignoneInput`, so that it ignores drags.
//
// While it glides the first hero is stopped and locked (owner: this elevator);
// on arrival the level's navigation mesh is rebuilt in the background, and only
// once the new mesh is in use are its navigation links probed again and the
// hero released. A link (any NavMeshLink among the descendants that is active
// at start) stays open only while floor lies under its far end: a ray from 0.1
// above the end, 0.2 long, against layer 0, triggers ignored. Links move with
// the platform: each rebuild bakes them where their objects are then.
//
// Heights are local y (the platform's parent is not expected to scale); the
// offset of a height is (y - start.y) / _snapGrid, in steps.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "game/level/PlateauState.h"
#include "game/level/StateMachineBehaviour.h"

#include <cstdint>
#include <vector>

namespace fp {
class NavMeshLink;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Hero;

class Elevator : public StateMachineBehaviour<PlateauState>,
                 public fp::IBeginDragHandler,
                 public fp::IDragHandler,
                 public fp::IEndDragHandler {
  FP_OBJECT(Elevator, StateMachineBehaviour<PlateauState>)
public:
  enum class PositionState : std::int32_t { Min = 0, Max = 1 };

  static void Reflect(fp::TypeBuilder<Elevator>& t);

  // Sends the platform to its lowest (Min) or highest (Max) step, from any state,
  // cutting short a glide under way. Already there (within 0.1 in height): only
  // positonState changes. Any other value is logged and ignored.
  void SetPosition(PositionState position);

  // Cubic ease in and out: from b by c over duration d, at time t.
  static float EaseInOut(float t, float b, float c, float d);

  bool isAnimating() const { return _isAnimating; }
  // The end SetPosition last sent it to; at start Max when limitMax is 0, else Min.
  PositionState positonState() const { return _positonState; }

  // Run-time read-outs (tests, tools): step 0, the settled step's position (both
  // local), and the links collected at start.
  fp::Vector3 startPosition() const { return start; }
  fp::Vector3 settledPosition() const { return position; }
  const std::vector<fp::Ref<fp::NavMeshLink>>& navigationLinks() const { return links; }

  // Pointer events of a drag that began on this object's collider.
  void OnBeginDrag(fp::PointerEventData& eventData) override;
  void OnDrag(fp::PointerEventData& eventData) override;
  void OnEndDrag(fp::PointerEventData& eventData) override;

  int limitMax = 1;
  int limitMin = -1;
  float _snapGrid = 1.5f;  // world units per step
  bool ignoneInput = false;

protected:
  void Start() override;
  void OnDisable() override;
  void OnStateChanged(PlateauState current, PlateauState next) override;

private:
  float Offset(float y) const { return (y - start.y) * _inverseSnapGrid; }
  float ClampedOffset(float y) const;
  // Opens each collected link whose far end has floor under it, closes the others.
  void UpdateLinks();
  void SetLinksEnabled(bool enabled);
  fp::Routine Glide(fp::Vector3 target);
  // The hero released, Idle, not animating.
  void EndGlide();

  float _inverseSnapGrid = 1.0f / 1.5f;
  fp::Vector3 start{0};
  fp::Vector3 position{0};
  fp::Vector3 draging{0};  // its height sums the finger's rise without limits
  fp::Vector3 anchor{0};   // the finger's last world point
  std::vector<fp::Ref<fp::NavMeshLink>> links;
  bool _isAnimating = false;
  fp::Ref<Hero> lockedHero;  // held during the glide (and its rebuild)
  PositionState _positonState = PositionState::Min;
};

}  // namespace fp::game

// Content: the platform object (layer 0, a walkable navigation source) carries
// the collider that takes the drag and
//   {"type": "Elevator", "fields": {"limitMax": 1, "limitMin": -1, "_snapGrid": 1.5,
//     "ignoneInput": false}}
// with NavMeshLink children that reach from the deck to the floors beside it;
// each link's end point lies over the floor it joins.
