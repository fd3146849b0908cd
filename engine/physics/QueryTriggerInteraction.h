#pragma once
// Whether a physics query reports trigger colliders.

namespace fp {

enum class QueryTriggerInteraction : int {
  UseGlobal = 0,  // follow Physics::queriesHitTriggers() (true unless changed)
  Ignore = 1,     // never report triggers
  Collide = 2,    // always report triggers
};

}  // namespace fp
