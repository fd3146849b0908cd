#include "game/util/Random.h"

#include <chrono>
#include <random>

namespace fp::game {
namespace {

struct Generator {
  std::mt19937 engine;
  bool seeded = false;
};

Generator& State() {
  static Generator g;
  return g;
}

std::mt19937& Engine() {
  Generator& g = State();
  if (!g.seeded) {
    // Milliseconds of the monotonic clock: the tick count.
    auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    g.engine.seed(static_cast<uint32_t>(ticks.count()));
    g.seeded = true;
  }
  return g.engine;
}

}  // namespace

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // 64-bit bounds: b - 1 never overflows and the span can exceed INT_MAX.
  std::uniform_int_distribution<int64_t> d(a, static_cast<int64_t>(b) - 1);
  return static_cast<int>(d(Engine()));
}

float Random::Range(float minValue, float maxValue) {
  std::uniform_int_distribution<int> d(0, 10000);
  double k = d(Engine());
  // In double, so k = 0 and k = 10000 land exactly on the two ends.
  double lo = minValue, hi = maxValue;
  return static_cast<float>(lo + (hi - lo) * k / 10000.0);
}

void Random::InitState(uint32_t seed) {
  Generator& g = State();
  g.engine.seed(seed);
  g.seeded = true;
}

}  // namespace fp::game
