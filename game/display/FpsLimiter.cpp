/*
 * Passes the class's constant of 60 to the engine as its target frame rate.
 */
#include "game/display/FpsLimiter.h"

#include "engine/core/Time.h"

namespace fp::game {

void FpsLimiter::Setup() { fp::Time::SetTargetFrameRate(kTargetFrameRate); }

}  // namespace fp::game
