#pragma once
// The game's own random numbers: one generator for the whole process, seeded from
// the tick count the first time it is drawn from, so runs differ unless a test or
// a replay seeds it with InitState. Main thread only.

#include <cstdint>

namespace fp::game {

class Random {
public:
  // Uniform in [a, b): b itself never comes out. An empty range (b <= a) gives a.
  static int Range(int a, int b);
  // minValue + (maxValue - minValue) * k / 10000 with k uniform in 0..10000, so
  // both ends come out (each about once in 10001 draws).
  static float Range(float minValue, float maxValue);
  // Restarts the sequence from `seed`.
  static void InitState(uint32_t seed);

  Random() = delete;
};

}  // namespace fp::game
