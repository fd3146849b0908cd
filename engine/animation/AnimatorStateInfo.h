#pragma once
// What an animator reports about the state playing on a layer.

#include <string_view>

namespace fp {

struct AnimatorStateInfo {
  int fullPathHash = 0;   // hash of "<layer name>.<state name>"
  int shortNameHash = 0;  // hash of the state name
  int tagHash = 0;
  // Seconds of state time over the state's length: the whole part counts the
  // passes, so a looping state reads 2.25 a quarter into its third pass, and a
  // state that does not loop keeps counting past 1 while it holds its last frame.
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass (1 for a state without a clip)
  float speed = 1;   // the state's speed
  float speedMultiplier = 1;  // its speed parameter's value (1 without one)
  bool loop = false;
  bool valid = false;  // false on a layer that does not exist or without a controller

  // Either the state name or "<layer>.<state>".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

}  // namespace fp
