/*
 * Turns requests to animate a number, vector, colour or transform into a TweenRunner::Def and adds
 * it to the current animation service's runner. Values of all types travel as Vector4, so the
 * runner needs one code path, and the getter and setter lambdas here convert at each end. Nothing
 * is read or written when a tween is made: the getter runs when it starts moving, the setter at
 * its steps. Creating a tween uses AnimationService::Current(), while killing and counting use
 * Find() and give 0 when there is no service.
 */
#include "engine/animation/Tweens.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fp {

namespace {

TweenRunner& Runner() { return AnimationService::Current().tweens(); }

// The spare w is 0 in both start and end values, so interpolation leaves it without effect; a
// colour uses all four.
Vector4 V4(const Vector3& v) { return Vector4(v, 0); }
Vector4 V4(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }

// A transform property: read and written through a handle, so a destroyed
// transform is never touched (the tween ends as its target is gone).
template <class Get, class Set>
TweenRunner::Def TransformDef(Transform* t, Get get, Set set) {
  TweenRunner::Def s;
  s.dims = 3;
  Ref<Transform> ref(t);
  s.get = [ref, get] {
    Transform* p = ref.get();
    return p ? V4(get(*p)) : Vector4(0);
  };
  s.set = [ref, set](const Vector4& v) {
    if (Transform* p = ref.get()) set(*p, Vector3(v));
  };
  // This id is what lets the runner end the tween once the transform is gone, and what Kill
  // matches. The caller must have ruled out a null transform before this dereference.
  s.target = t->id();
  return s;
}

// On false the callers return a default Tween, whose serial 0 matches no slot, so settings chained
// onto it do nothing.
bool CheckTransform(const Transform* t) {
  if (!t) Log::Warning("[WARN] [ANIMATION] A tween was asked for a missing transform; nothing happens");
  return t != nullptr;
}

template <class Get, class Set>
Tween TransformTween(Transform* t, const Vector3& end, float duration, Get get, Set set) {
  if (!CheckTransform(t)) return Tween();
  TweenRunner::Def s = TransformDef(t, get, set);
  s.to = V4(end);
  s.duration = duration;
  return Runner().Add(std::move(s));
}

template <class Get, class Set>
Tween TransformShake(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                     Get get, Set set) {
  if (!CheckTransform(t)) return Tween();
  TweenRunner::Def s = TransformDef(t, get, set);
  s.duration = duration;
  // The end value stays unset, since a shake takes only its start from the getter and finishes
  // there.
  s.shake = true;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.fadeOut = fadeOut;
  return Runner().Add(std::move(s));
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  TweenRunner::Def s;
  s.dims = 1;
  // An empty getter starts the tween from 0, and an empty setter still lets it run its time and
  // complete.
  s.get = [getter = std::move(getter)] { return Vector4(getter ? getter() : 0.0f, 0, 0, 0); };
  s.set = [setter = std::move(setter)](const Vector4& v) {
    if (setter) setter(v.x);
  };
  s.to = Vector4(endValue, 0, 0, 0);
  s.duration = duration;
  return Runner().Add(std::move(s));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& endValue,
                 float duration) {
  // No target is set here, so Kill by target passes this tween by until SetTarget names one.
  TweenRunner::Def s;
  s.dims = 3;
  s.get = [getter = std::move(getter)] { return getter ? V4(getter()) : Vector4(0); };
  s.set = [setter = std::move(setter)](const Vector4& v) {
    if (setter) setter(Vector3(v));
  };
  s.to = V4(endValue);
  s.duration = duration;
  return Runner().Add(std::move(s));
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& endValue,
                 float duration) {
  TweenRunner::Def s;
  s.dims = 4;
  s.get = [getter = std::move(getter)] { return getter ? V4(getter()) : Vector4(0); };
  s.set = [setter = std::move(setter)](const Vector4& v) {
    if (setter) setter(Color{v.x, v.y, v.z, v.w});
  };
  // Alpha is interpolated like the other channels, so an end colour meant to keep the present
  // alpha has to carry it.
  s.to = V4(endValue);
  s.duration = duration;
  return Runner().Add(std::move(s));
}

Tween Tweens::Move(Transform* t, const Vector3& endValue, float duration) {
  return TransformTween(
      t, endValue, duration, [](Transform& p) { return p.position(); },
      [](Transform& p, const Vector3& v) { p.SetPosition(v); });
}

Tween Tweens::MoveLocal(Transform* t, const Vector3& endValue, float duration) {
  return TransformTween(
      t, endValue, duration, [](Transform& p) { return p.localPosition(); },
      [](Transform& p, const Vector3& v) { p.SetLocalPosition(v); });
}

// Angles are plain numbers here, with no search for the shorter way: from 350 to 10 the tween
// turns back through 180, while 350 to 370 turns 20 degrees forward.
Tween Tweens::RotateLocal(Transform* t, const Vector3& endEulerAngles, float duration) {
  return TransformTween(
      t, endEulerAngles, duration, [](Transform& p) { return p.localEulerAngles(); },
      [](Transform& p, const Vector3& v) { p.SetLocalEulerAngles(v); });
}

Tween Tweens::ScaleLocal(Transform* t, const Vector3& endValue, float duration) {
  return TransformTween(
      t, endValue, duration, [](Transform& p) { return p.localScale(); },
      [](Transform& p, const Vector3& v) { p.SetLocalScale(v); });
}

// Each step writes the local position read at the start plus an offset, so changes other code
// makes to it meanwhile are overwritten.
Tween Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  return TransformShake(
      t, duration, strength, vibrato, randomness, fadeOut, [](Transform& p) { return p.localPosition(); },
      [](Transform& p, const Vector3& v) { p.SetLocalPosition(v); });
}

// Strength is in degrees for each Euler angle. With a zero z the directions are drawn in the XY
// plane, so only the x and y angles shake.
Tween Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  return TransformShake(
      t, duration, strength, vibrato, randomness, fadeOut, [](Transform& p) { return p.localEulerAngles(); },
      [](Transform& p, const Vector3& v) { p.SetLocalEulerAngles(v); });
}

// The offset is added to the scale, not multiplied: a scale of 2 with strength 0.5 stays between
// 1.5 and 2.5.
Tween Tweens::ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                         bool fadeOut) {
  return TransformShake(
      t, duration, strength, vibrato, randomness, fadeOut, [](Transform& p) { return p.localScale(); },
      [](Transform& p, const Vector3& v) { p.SetLocalScale(v); });
}

// Like the To functions, this sets no target, so the getter and setter must not outlive what they
// capture unless SetTarget ties the tween to an object.
Tween Tweens::Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
                    const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  TweenRunner::Def s;
  s.dims = 3;
  s.get = [getter = std::move(getter)] { return getter ? V4(getter()) : Vector4(0); };
  s.set = [setter = std::move(setter)](const Vector4& v) {
    if (setter) setter(Vector3(v));
  };
  s.duration = duration;
  s.shake = true;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.fadeOut = fadeOut;
  return Runner().Add(std::move(s));
}

// A null target counts as no match and returns 0; it does not select the tweens that have no
// target. With `complete`, the OnComplete callbacks run before this returns.
int Tweens::Kill(const Object* target, bool complete) {
  AnimationService* s = AnimationService::Find();
  return s && target ? s->tweens().Kill(target->id(), complete) : 0;
}

// Tweens without a target are ended too, which Kill by target cannot do.
int Tweens::KillAll(bool complete) {
  AnimationService* s = AnimationService::Find();
  return s ? s->tweens().KillAll(complete) : 0;
}

// Paused and delayed tweens count as well; a tween leaves the count as soon as it ends, even in
// the middle of a step.
int Tweens::activeCount() {
  AnimationService* s = AnimationService::Find();
  return s ? s->tweens().activeCount() : 0;
}

}  // namespace fp
