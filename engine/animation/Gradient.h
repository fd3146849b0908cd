#pragma once
// Colour over a 0..1 span: keys of time and colour (with alpha), blended
// linearly between keys and held beyond the first and last.
//   {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}

#include "engine/core/Color.h"

#include <vector>

namespace fp {

template <class S>
class StructBuilder;

struct GradientKey {
  float time = 0;
  Color color = Color::White();
  static void Reflect(StructBuilder<GradientKey>& s);
};

struct Gradient {
  std::vector<GradientKey> keys;  // sorted by time; empty: white
  Color Evaluate(float t) const;
  static void Reflect(StructBuilder<Gradient>& s);
};

}  // namespace fp
