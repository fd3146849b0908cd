#pragma once
// A curve of keyframes evaluated with cubic Hermite segments: each key has a
// time, a value and the slopes (value per second) at which the curve enters and
// leaves it. A segment whose leaving or entering slope is infinite holds the
// first key's value (a step). Outside the keys the curve clamps, loops or
// ping-pongs, separately before the first key and after the last.
//
// In content, a curve is {"keys": [...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// or just the list of keys; a key is [time, value], [time, value, inTangent,
// outTangent] or {"time", "value", "inTangent", "outTangent"}; a slope may be
// "Infinity" (see docs/animation.md).

#include "engine/animation/NamedEnum.h"

#include <vector>

namespace fp {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key, value units per second
  float outTangent = 0;  // slope leaving the key
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class WrapMode : int { Clamp = 0, Loop = 1, PingPong = 2 };
FP_NAMED_ENUM_CODEC(WrapMode);

class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys (the slope on both sides of each key).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both keys: starts and ends slowly.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 for a curve without keys; a single key's value everywhere.
  float Evaluate(float time) const;

  // Inserts in time order; a key at the time of an existing one replaces it.
  // Returns the key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);
  // Replaces the keys, sorting them by time.
  void SetKeys(std::vector<Keyframe> keys);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Time of the last key minus time of the first (0 with fewer than two keys).
  float duration() const;

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

private:
  float WrapTime(float time) const;
  std::vector<Keyframe> keys_;
};

// The curve's reader (object or list form, named wrap modes) lives with the curve.
template <>
struct Codec<AnimationCurve, void> {
  static std::string kind();
  static bool Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx);
};

}  // namespace fp
