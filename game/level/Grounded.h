#pragma once
// Keeps an object standing on the floor below it: every frame, after all
// updates, the object is moved down (or up) onto the first non-trigger surface
// found under it. A pseudo-static object snaps once at start, is parented to the
// floor it found (so it rides along on moving floors) and drops the component.
//
// Runs before ordinary components (execution order -100): its late snap comes
// before theirs, so what they read in LateUpdate already stands on the floor.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace fp {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Grounded : public fp::Behaviour {
  FP_OBJECT(Grounded, fp::Behaviour)
public:
  static constexpr int ExecutionOrder = -100;
  static void Reflect(fp::TypeBuilder<Grounded>& t);

  // Searches straight down from `startOffset` above the object, at most
  // startOffset + 10 units. On a hit `position` is the object's x and z at the
  // hit's height and `floor` the collider's transform; otherwise zero and null.
  bool FindFloor(fp::Vector3& position, fp::Transform*& floor) const;

  bool isPseudoStatic = false;
  float startOffset = 0.2f;  // world units above the object's position
  float radius = 0.0f;       // above 0: a sphere cast of this radius, else a ray
  int groundLayer = ~0;    // layer mask: all layers

protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace fp::game
