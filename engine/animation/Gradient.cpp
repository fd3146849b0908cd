/*
 * Blends a colour from time-sorted keys, and describes the key and gradient fields for loading.
 */
#include "engine/animation/Gradient.h"

#include "engine/assets/Reflect.h"

#include <algorithm>

namespace fp {

void GradientKey::Reflect(StructBuilder<GradientKey>& s) {
  s.Field("time", &GradientKey::time).Field("color", &GradientKey::color);
}

void Gradient::Reflect(StructBuilder<Gradient>& s) { s.Field("keys", &Gradient::keys); }

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  // For sorted keys the returns above leave t between the first and last times, so hi has a key
  // before it. With keys at 0 and 0.5, t = 0.25 gives u = 0.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const GradientKey& k) { return v < k.time; });
  const GradientKey& b = *hi;
  const GradientKey& a = *(hi - 1);
  const float span = b.time - a.time;
  const float u = span > 0 ? (t - a.time) / span : 1.0f;
  return {a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
          a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u};
}

}  // namespace fp
