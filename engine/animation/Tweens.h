#pragma once
// Starting and stopping tweens. Tweens advance in the animation step of every
// frame (after Update and routines, before LateUpdate), by game time unless
// SetUpdate(true) chose real time. A tween made during Update first moves in
// that frame's step; one made inside a tween callback first moves in the next.
// Shakes and particles draw from the animation service's random source, which
// starts from the same seed in every context.

#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <functional>

namespace fp {

class Object;
class Transform;

class Tweens {
public:
  // From the value `getter` gives when the tween starts to `endValue`.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& endValue,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& endValue,
                  float duration);

  // Transform tweens (their target is the transform).
  static Tween Move(Transform* t, const Vector3& endValue, float duration);
  static Tween MoveLocal(Transform* t, const Vector3& endValue, float duration);
  // Local Euler angles in degrees, interpolated angle by angle (so 0 to 360 is a full turn).
  static Tween RotateLocal(Transform* t, const Vector3& endEulerAngles, float duration);
  static Tween ScaleLocal(Transform* t, const Vector3& endValue, float duration);

  // Shakes: `vibrato` moves per second to random points within `strength` of the
  // start (each axis within its own strength; a zero axis stays still), each
  // move turned away from the last by 180 degrees give or take `randomness`
  // degrees, shrinking towards the end when `fadeOut`; the last move returns to
  // the start value exactly.
  static Tween ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);  // local position
  static Tween ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);  // local Euler angles
  static Tween ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
                     const Vector3& strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

  // Kills the tweens of a target (with `complete`, each jumps to its end and
  // completes first). Returns how many.
  static int Kill(const Object* target, bool complete = false);
  // Every tween of the context: the global clear of scene changes.
  static int KillAll(bool complete = false);
  static int activeCount();
};

}  // namespace fp
