#pragma once
// The states of a moving platform (Elevator): resting, following a finger, and
// gliding to a step and then waiting for the navigation mesh to catch up.
// Run-time only: content never names them.

#include <cstdint>

namespace fp::game {

enum class PlateauState : std::int32_t {
  Idle = 0,     // resting; a drag may begin
  Draging = 1,  // following a finger
  Wait = 2,     // gliding to a step, then waiting for the rebuilt navigation mesh
};

}  // namespace fp::game
