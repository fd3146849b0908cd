#pragma once
// Ease curves of the tweens, as the classic Penner equations f(t, b, c, d): the
// value at time t of a change from b by c over d seconds, equal to b at t = 0 and
// to b + c at t = d. They do not limit t: callers that step past d (a last frame
// that overshoots) get the curve's continuation, as the formulas give it.
// A duration of 0 or less gives b + c.
//
// Content names an ease by its enumerator ("OutCubic") or its number.

#include "engine/animation/NamedEnum.h"

namespace fp {

enum class Ease : int {
  Unset = 0,  // the tween's default (OutQuad)
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
FP_NAMED_ENUM_CODEC(Ease);

using EaseFunction = float (*)(float t, float b, float c, float d);

namespace Easing {

float Linear(float t, float b, float c, float d);
float InSine(float t, float b, float c, float d);
float OutSine(float t, float b, float c, float d);
float InOutSine(float t, float b, float c, float d);
float InQuad(float t, float b, float c, float d);
float OutQuad(float t, float b, float c, float d);
float InOutQuad(float t, float b, float c, float d);
float InCubic(float t, float b, float c, float d);
float OutCubic(float t, float b, float c, float d);
// With u = t / (d / 2): c / 2 * u^3 + b while u < 1, else c / 2 * ((u - 2)^3 + 2) + b.
float InOutCubic(float t, float b, float c, float d);
float InQuart(float t, float b, float c, float d);
float OutQuart(float t, float b, float c, float d);
float InOutQuart(float t, float b, float c, float d);
float InQuint(float t, float b, float c, float d);
float OutQuint(float t, float b, float c, float d);
float InOutQuint(float t, float b, float c, float d);
float InExpo(float t, float b, float c, float d);
float OutExpo(float t, float b, float c, float d);
float InOutExpo(float t, float b, float c, float d);
float InCirc(float t, float b, float c, float d);
float OutCirc(float t, float b, float c, float d);
float InOutCirc(float t, float b, float c, float d);
float InElastic(float t, float b, float c, float d);    // period 0.3 d, amplitude c
float OutElastic(float t, float b, float c, float d);
float InOutElastic(float t, float b, float c, float d); // period 0.45 d
float InBack(float t, float b, float c, float d);       // overshoot 1.70158
float OutBack(float t, float b, float c, float d);
float InOutBack(float t, float b, float c, float d);    // overshoot 1.70158 * 1.525
float InBounce(float t, float b, float c, float d);
float OutBounce(float t, float b, float c, float d);
float InOutBounce(float t, float b, float c, float d);

// The function of an ease; Unset gives OutQuad.
EaseFunction Get(Ease ease);
inline float Evaluate(Ease ease, float t, float b, float c, float d) { return Get(ease)(t, b, c, d); }

}  // namespace Easing
}  // namespace fp
