/*
 * Computes eased values from closed-form curves and maps an Ease to the function that does so. Get
 * picks a function pointer, and the caller, or Evaluate in the header, calls it with time t, start
 * b, change c and duration d. The functions keep no state, so they can be called in any order;
 * only the In and InOut bounces lean on another curve. The two-part polynomial curves divide t by
 * half of d, so that it runs from 0 to 2 and the halves switch at 1.
 */
#include "engine/animation/Ease.h"

#include "engine/animation/NamedEnumRead.h"

#include <cmath>

namespace fp {

// ReadNamedEnum searches this table for numbers as well as names, so an enumerator added to Ease
// but not here is rejected in content under either spelling.
FP_NAMED_ENUM_READER(Ease, {{"Unset", Ease::Unset},         {"Linear", Ease::Linear},
                            {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
                            {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},
                            {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},
                            {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
                            {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                            {"OutQuart", Ease::OutQuart},   {"InOutQuart", Ease::InOutQuart},
                            {"InQuint", Ease::InQuint},     {"OutQuint", Ease::OutQuint},
                            {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                            {"OutExpo", Ease::OutExpo},     {"InOutExpo", Ease::InOutExpo},
                            {"InCirc", Ease::InCirc},       {"OutCirc", Ease::OutCirc},
                            {"InOutCirc", Ease::InOutCirc}, {"InElastic", Ease::InElastic},
                            {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                            {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
                            {"InOutBack", Ease::InOutBack}, {"InBounce", Ease::InBounce},
                            {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce}})

namespace Easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
}  // namespace

// Each formula is written as Penner wrote it, with his in-place updates of t
// spelled out; the guard on d keeps a zero-length tween from dividing by zero.
#define FP_EASE_GUARD \
  if (!(d > 0)) return b + c

float Linear(float t, float b, float c, float d) {
  // The guard tests !(d > 0) rather than d <= 0, so a NaN duration also ends here with b + c.
  FP_EASE_GUARD;
  return c * t / d + b;
}

float InSine(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // The cosine falls from 1 to 0 over a quarter turn, so the value climbs from -c + c + b, which
  // is b, to c + b.
  return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
float OutSine(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  return c * std::sin(t / d * (kPi / 2)) + b;
}
float InOutSine(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // Half a turn takes the cosine from 1 to -1; the bracket runs from 0 to -2, and -c / 2 scales
  // that to 0..c.
  return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

float InQuad(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  return c * t * t + b;
}
float OutQuad(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  return -c * t * (t - 2) + b;
}
float InOutQuad(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  // At three quarters of d, t is 1.5 and then 0.5 after the shift, which gives -c / 2 * (-0.75 -
  // 1) = 0.875 c.
  return -c / 2 * (t * (t - 2) - 1) + b;
}

float InCubic(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  return c * t * t * t + b;
}
float OutCubic(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // Shifting the fraction to -1..0 makes the cube rise from -1 to 0, flattening out at the end;
  // the + 1 below lifts it to 0..1.
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
float InOutCubic(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  // The shift is 2, not 1 as in InOutQuad: t runs from -1 to 0, so the cube vanishes at the end
  // and leaves c / 2 * 2 = c.
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}

float InQuart(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  return c * t * t * t * t + b;
}
float OutQuart(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t = t / d - 1;
  // An even power drops the sign of t and falls from 1 to 0 here, hence the leading minus and the
  // - 1 where the odd powers have + 1.
  return -c * (t * t * t * t - 1) + b;
}
float InOutQuart(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}

float InQuint(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  return c * t * t * t * t * t + b;
}
float OutQuint(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
float InOutQuint(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}

float InExpo(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // The power is 2^-10 at t = 0, not 0, so without this case the curve would start about 0.001 c
  // away from b.
  return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}
float OutExpo(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // The mirror case: at t = d the formula alone would stop c / 1024 short of b + c.
  return t == d ? b + c : c * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}
float InOutExpo(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b;
  t -= 1;
  // Both halves give c / 2 at the midpoint, where t is 0 here and 2^0 leaves -1 + 2 = 1.
  return c / 2 * (-std::pow(2.0f, -10 * t) + 2) + b;
}

float InCirc(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float OutCirc(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
float InOutCirc(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d / 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

float InElastic(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  // With s a quarter of the period, the sine is -1 when the shifted t reaches 0, so the swing
  // arrives at b + c. The t == 0 return above removes the small remainder that the 2^-10 factor
  // would leave at the start.
  const float p = d * 0.3f, a = c, s = p / 4;
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
float OutElastic(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  const float p = d * 0.3f, a = c, s = p / 4;
  return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
float InOutElastic(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  if (t == 0) return b;
  t /= d / 2;
  if (t == 2) return b + c;
  const float p = d * (0.3f * 1.5f), a = c, s = p / 4;
  if (t < 1) {
    t -= 1;
    return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
  }
  t -= 1;
  // At the midpoint t is 0 and the sine is -1, so this gives -c / 2 + c + b, the same b + c / 2
  // that the first half reaches.
  return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5f + c + b;
}

float InBack(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  const float s = kBack;
  t /= d;
  // The bracket is negative while t is below s / (s + 1), about 0.63, so the value first backs
  // away from b; at half time it is about -0.088 c.
  return c * t * t * ((s + 1) * t - s) + b;
}
float OutBack(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  const float s = kBack;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float InOutBack(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  const float s = kBack * 1.525f;
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  t -= 2;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

// Four parabolas of the same steepness, 7.5625 = 2.75 * 2.75. The first reaches c at t = 1 / 2.75;
// each later one is centred by its shift and dips to 1 - 1/4, 1 - 1/16 and 1 - 1/64 of c, meeting
// its neighbours at c. At half time t becomes about -0.045, which gives 0.765625 c.
float OutBounce(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  t /= d;
  if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
float InBounce(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // OutBounce run backwards in time and value. It gets 0 as its start so that b is added only
  // once.
  return c - OutBounce(d - t, 0, c, d) + b;
}
float InOutBounce(float t, float b, float c, float d) {
  FP_EASE_GUARD;
  // Each half plays a full bounce at double speed and half height; at t = d / 2 the second branch
  // starts from c / 2.
  if (t < d / 2) return InBounce(t * 2, 0, c, d) * 0.5f + b;
  return OutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

#undef FP_EASE_GUARD

// The result is never null, so Evaluate can call it without a check.
EaseFunction Get(Ease ease) {
  switch (ease) {
    case Ease::Linear: return &Linear;
    case Ease::InSine: return &InSine;
    case Ease::OutSine: return &OutSine;
    case Ease::InOutSine: return &InOutSine;
    case Ease::InQuad: return &InQuad;
    case Ease::Unset:
    case Ease::OutQuad: return &OutQuad;
    case Ease::InOutQuad: return &InOutQuad;
    case Ease::InCubic: return &InCubic;
    case Ease::OutCubic: return &OutCubic;
    case Ease::InOutCubic: return &InOutCubic;
    case Ease::InQuart: return &InQuart;
    case Ease::OutQuart: return &OutQuart;
    case Ease::InOutQuart: return &InOutQuart;
    case Ease::InQuint: return &InQuint;
    case Ease::OutQuint: return &OutQuint;
    case Ease::InOutQuint: return &InOutQuint;
    case Ease::InExpo: return &InExpo;
    case Ease::OutExpo: return &OutExpo;
    case Ease::InOutExpo: return &InOutExpo;
    case Ease::InCirc: return &InCirc;
    case Ease::OutCirc: return &OutCirc;
    case Ease::InOutCirc: return &InOutCirc;
    case Ease::InElastic: return &InElastic;
    case Ease::OutElastic: return &OutElastic;
    case Ease::InOutElastic: return &InOutElastic;
    case Ease::InBack: return &InBack;
    case Ease::OutBack: return &OutBack;
    case Ease::InOutBack: return &InOutBack;
    case Ease::InBounce: return &InBounce;
    case Ease::OutBounce: return &OutBounce;
    case Ease::InOutBounce: return &InOutBounce;
  }
  return &OutQuad;  // a number outside the enumeration (read from a file)
}

}  // namespace Easing
}  // namespace fp
