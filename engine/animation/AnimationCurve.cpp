/*
 * Stores keyframes in time order, turns a time into a value, and reads curves from JSON. Evaluate
 * maps the time through WrapTime, finds the two keys around it and blends them with a cubic
 * Hermite segment. Its binary search, like the one in AddKey, depends on SetKeys and AddKey
 * keeping `keys_` sorted. The readers collect keys in a plain list and hand it to SetKeys, so
 * content may list them in any order.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/animation/NamedEnumRead.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fp {

FP_NAMED_ENUM_READER(WrapMode, {{"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}})

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  // Two keys at the same time have no slope between them; 0 avoids dividing by zero. Linear(0, 0,
  // 2, 1) gives both keys a slope of 0.5.
  const float slope = span != 0 ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // lower_bound gives the first key that is not earlier than the new one: either the key to
  // replace or the one to insert before.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::duration() const { return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time; }

float AnimationCurve::WrapTime(float time) const {
  // Needs at least one key; Evaluate returns before this call when there are fewer than two.
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  if (span <= 0 || (time >= first && time <= last)) return time;
  const WrapMode mode = time < first ? preWrapMode : postWrapMode;
  switch (mode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of its first argument, so times before the first key are shifted up by
      // one span: with keys from 0 to 1, -0.25 becomes 0.75.
      float x = std::fmod(time - first, span);
      if (x < 0) x += span;
      return first + x;
    }
    case WrapMode::PingPong: {
      // One cycle is there and back, two spans long. With keys from 0 to 1, time 1.25 gives x =
      // 1.25, which is past the span and mirrors to 0.75.
      float x = std::fmod(time - first, 2 * span);
      if (x < 0) x += 2 * span;
      if (x > span) x = 2 * span - x;
      return first + x;
    }
    case WrapMode::Clamp:
      break;
  }
  return time;  // Evaluate clamps
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_[0].value;
  const float t = WrapTime(time);
  if (!(t > keys_.front().time)) return keys_.front().value;  // also a NaN time
  if (t >= keys_.back().time) return keys_.back().value;
  // The two returns above leave t strictly between the first and last key, so `hi` is neither
  // begin() nor end() and `hi - 1` exists.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // An infinite slope would turn the sum below into infinity or NaN, so the step is handled before
  // it.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // s runs from 0 to 1 across the segment, so the slopes, which are per second, are scaled by dt.
  // EaseInOut(0, 0, 1, 1) at 0.25 gives h01 = 0.15625, which is also the result, as the other
  // terms are zero.
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// ---- Reading -------------------------------------------------------------------

namespace {

// JSON has no number for infinity, hence the text forms.
bool ReadSlope(const Json& j, float& out, LoadContext& ctx) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Infinity" || s == "+Infinity") {
      out = std::numeric_limits<float>::infinity();
      return true;
    }
    if (s == "-Infinity") {
      out = -std::numeric_limits<float>::infinity();
      return true;
    }
  }
  return ctx.Fail("expected a slope: a number, \"Infinity\" or \"-Infinity\"");
}

bool ReadKey(const Json& j, Keyframe& k, LoadContext& ctx) {
  if (j.is_array()) {
    if ((j.size() != 2 && j.size() != 4) || !j[0].is_number() || !j[1].is_number())
      return ctx.Fail("expected a key [time, value] or [time, value, inTangent, outTangent]");
    k.time = j[0].get<float>();
    k.value = j[1].get<float>();
    if (j.size() == 4) {
      for (size_t i = 2; i < 4; ++i) {
        ctx.Push(i);
        bool ok = ReadSlope(j[i], i == 2 ? k.inTangent : k.outTangent, ctx);
        ctx.Pop();
        if (!ok) return false;
      }
    }
    return true;
  }
  if (!j.is_object()) return ctx.Fail("expected a key [time, value, ...] or {\"time\", \"value\", ...}");
  for (auto& [key, value] : j.items()) {
    ctx.Push(key);
    bool ok = true;
    if (key == "time")
      ok = Codec<float>::Read(value, k.time, ctx);
    else if (key == "value")
      ok = Codec<float>::Read(value, k.value, ctx);
    else if (key == "inTangent")
      ok = ReadSlope(value, k.inTangent, ctx);
    else if (key == "outTangent")
      ok = ReadSlope(value, k.outTangent, ctx);
    else
      ok = ctx.Fail("no such field of a key (time, value, inTangent, outTangent)");
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

bool ReadKeys(const Json& j, std::vector<Keyframe>& keys, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of keys");
  // Starting from default keys leaves the slopes at 0 where an entry omits them.
  keys.assign(j.size(), Keyframe{});
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.Push(i);
    bool ok = ReadKey(j[i], keys[i], ctx);
    // Pop has to match Push on failure too, so `ok` is tested only after it.
    ctx.Pop();
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string Codec<AnimationCurve, void>::kind() { return "AnimationCurve"; }

bool Codec<AnimationCurve, void>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx) {
  std::vector<Keyframe> keys;
  // Nothing of the earlier value survives, even when reading fails.
  out = AnimationCurve();
  if (j.is_array()) {
    if (!ReadKeys(j, keys, ctx)) return false;
    out.SetKeys(std::move(keys));
    return true;
  }
  if (!j.is_object()) return ctx.Fail("expected a curve: {\"keys\": [...]} or a list of keys");
  for (auto& [key, value] : j.items()) {
    ctx.Push(key);
    bool ok = true;
    if (key == "keys")
      ok = ReadKeys(value, keys, ctx);
    else if (key == "preWrapMode")
      ok = Codec<WrapMode, void>::Read(value, out.preWrapMode, ctx);
    else if (key == "postWrapMode")
      ok = Codec<WrapMode, void>::Read(value, out.postWrapMode, ctx);
    else
      ok = ctx.Fail("no such field of a curve (keys, preWrapMode, postWrapMode)");
    ctx.Pop();
    if (!ok) return false;
  }
  out.SetKeys(std::move(keys));
  return true;
}

}  // namespace fp
