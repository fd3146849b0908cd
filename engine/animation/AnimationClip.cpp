/*
 * Maps clip data to its content field names and maintains the time order that playback relies on.
 * Loading ends in Prepare, which sorts frame keys and events and discards the cached length.
 * KeyAt's binary search needs that order, while length() fills the cache again the next time it is
 * asked.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/Reflect.h"

#include <algorithm>

namespace fp {

void AnimationCurveBinding::Reflect(StructBuilder<AnimationCurveBinding>& s) {
  s.Field("path", &AnimationCurveBinding::path)
      .Field("component", &AnimationCurveBinding::component)
      .Field("property", &AnimationCurveBinding::property)
      .Field("curve", &AnimationCurveBinding::curve);
}

void AnimationFrameKey::Reflect(StructBuilder<AnimationFrameKey>& s) {
  s.Field("time", &AnimationFrameKey::time).Field("sprite", &AnimationFrameKey::sprite).Field("name", &AnimationFrameKey::name);
}

void AnimationFrameTrack::Reflect(StructBuilder<AnimationFrameTrack>& s) {
  s.Field("path", &AnimationFrameTrack::path)
      .Field("component", &AnimationFrameTrack::component)
      .Field("property", &AnimationFrameTrack::property)
      .Field("keys", &AnimationFrameTrack::keys);
}

void AnimationEvent::Reflect(StructBuilder<AnimationEvent>& s) {
  s.Field("time", &AnimationEvent::time)
      .Field("operation", &AnimationEvent::operation)
      .Field("float", &AnimationEvent::floatArgument)
      .Field("int", &AnimationEvent::intArgument)
      .Field("string", &AnimationEvent::stringArgument);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
  t.Field("length", &AnimationClip::authoredLength)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves)
      .Field("frames", &AnimationClip::frames)
      .Field("events", &AnimationClip::events);
}

// upper_bound finds the first key later than `time`, so the key before it is in force. With keys
// at 0, 0.5 and 1, time 0.5 finds index 2 and returns 1; a time before the first key finds index 0
// and returns -1. Of several keys at one time, the last wins.
int AnimationFrameTrack::KeyAt(float time) const {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AnimationFrameKey& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

float AnimationClip::length() const {
  if (authoredLength > 0) return authoredLength;
  // 0 is a real measurement (a clip with no keys or events), so -1 marks the empty cache.
  if (measuredLength_ >= 0) return measuredLength_;
  float end = 0;
  for (const AnimationCurveBinding& c : curves)
    if (!c.curve.keys().empty()) end = std::max(end, c.curve.keys().back().time);
  for (const AnimationFrameTrack& f : frames)
    for (const AnimationFrameKey& k : f.keys) end = std::max(end, k.time);
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  measuredLength_ = end;
  return end;
}

void AnimationClip::Prepare() {
  measuredLength_ = -1;
  for (AnimationFrameTrack& f : frames)
    std::stable_sort(f.keys.begin(), f.keys.end(),
                     [](const AnimationFrameKey& a, const AnimationFrameKey& b) { return a.time < b.time; });
  // Stable, so events that share a time keep their authored order.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace fp
