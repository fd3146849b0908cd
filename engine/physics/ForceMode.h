#pragma once
// How Rigidbody::AddForce reads its vector.

namespace fp {

enum class ForceMode : int {
  Force = 0,           // newtons, applied over the next step
  Impulse = 1,         // newton-seconds, at once
  VelocityChange = 2,  // metres per second added at once, whatever the mass
  Acceleration = 5,    // metres per second squared over the next step, whatever the mass
};

}  // namespace fp
