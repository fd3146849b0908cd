#pragma once
// A clip: keyframe curves bound to properties of the animated object and its
// children, sprite-frame tracks, and events that call operations by name on the
// animated object's components. Clips are assets played by an Animator's states.
//
//   {"type": "AnimationClip", "fields": {
//     "length": 1.0, "loop": true,
//     "curves": [{"path": "Sprite", "property": "localPosition.y", "curve": [[0, 0], [0.5, 0.2], [1, 0]]},
//                {"path": "Sprite", "component": "SpriteRenderer", "property": "color.a", "curve": [[0, 1], [1, 0]]}],
//     "frames": [{"path": "Sprite", "component": "SpriteRenderer", "property": "sprite",
//                 "keys": [{"time": 0, "name": "Walk_0"}, {"time": 0.1, "name": "Walk_1"}]}],
//     "events": [{"time": 0.4, "operation": "PickEvent"}]}}
//
// Property names: Transform's "localPosition.x|y|z", "localEulerAngles.x|y|z",
// "localScale.x|y|z"; GameObject's "active"; anything registered with
// AnimationBindings (docs/animation.md lists them).

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fp {

// One float property driven by a curve. `path` names a descendant of the animated
// object ("Sprite", "Body/Arm"; empty: the object itself); `component` names the
// component type that owns the property (empty: Transform).
struct AnimationCurveBinding {
  std::string path;
  std::string component;
  std::string property;
  AnimationCurve curve;
  static void Reflect(StructBuilder<AnimationCurveBinding>& s);
};

// One key of a frame track: from `time` on, the frame is `sprite` (an asset) or,
// when that is empty, the frame named `name` (for instance in an atlas).
struct AnimationFrameKey {
  float time = 0;
  Ref<Object> sprite;
  std::string name;
  static void Reflect(StructBuilder<AnimationFrameKey>& s);
};

// A stepped track of frames (sprites) for a property registered with
// AnimationBindings::RegisterFrames.
struct AnimationFrameTrack {
  std::string path;
  std::string component;
  std::string property;
  std::vector<AnimationFrameKey> keys;  // sorted by time when the clip loads
  // The key in force at `time` (the last whose time is not after it), or -1
  // before the first key.
  int KeyAt(float time) const;
  static void Reflect(StructBuilder<AnimationFrameTrack>& s);
};

// At `time` (seconds into the clip) the animator calls `operation` on every
// component of its object that has it. Which argument is passed follows the
// operation: a float operation gets `floatArgument`, an int one `intArgument`,
// a text one `stringArgument`, a bool one `intArgument != 0`.
struct AnimationEvent {
  float time = 0;
  std::string operation;
  float floatArgument = 0;
  int intArgument = 0;
  std::string stringArgument;
  static void Reflect(StructBuilder<AnimationEvent>& s);
};

class AnimationClip : public Asset {
  FP_OBJECT(AnimationClip, Asset)
public:
  // Seconds; the authored length, or when that is 0 the time of the last key or event.
  float length() const;
  bool isLooping() const { return loop; }

  // Call after changing the lists or the length in code (loading does it): sorts
  // frames and events and measures the length again.
  void Prepare();

  float authoredLength = 0;  // "length" in content
  bool loop = false;
  std::vector<AnimationCurveBinding> curves;
  std::vector<AnimationFrameTrack> frames;
  std::vector<AnimationEvent> events;  // sorted by time

  static void Reflect(TypeBuilder<AnimationClip>& t);

protected:
  void OnLoaded() override { Prepare(); }

private:
  mutable float measuredLength_ = -1;  // -1: not measured since the last Prepare
};

}  // namespace fp
