#pragma once
// Sticks an object onto the wall in front of it when it first runs: a short ray
// along its forward axis (from 0.1 behind its position, at most 0.5 long, layer 0
// only, triggers ignored) finds the surface; the object is set on it, lifted off
// by GameConstants.DoorPlaceOffset along the surface normal, turned to face into
// it (its up axis kept as the hint) and parented to the collider hit, so it rides
// along with that surface. With no wall in reach it stays where it is.
//
// Runs before ordinary components (execution order -100), so the pieces on it
// see it in place from their first frame.

#include "engine/core/Behaviour.h"

namespace fp::game {

class Glued : public fp::Behaviour {
  FP_OBJECT(Glued, fp::Behaviour)
public:
  static constexpr int ExecutionOrder = -100;

  static constexpr float kBackOff = 0.1f;  // world units behind the object the ray starts
  static constexpr float kReach = 0.5f;    // world units the ray searches
  static constexpr int kWallMask = 1;      // layer 0

protected:
  void Start() override;
};

}  // namespace fp::game

// Content: {"type": "Glued", "fields": {}} on an object whose forward axis points
// at its wall. Its own box colliders are switched off during the search.
