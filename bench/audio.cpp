// Mixing cost: 32 voices (mono clips, half of them pitched so they take the
// interpolating path) into one second of 48 kHz stereo. Goal: under 20 ms.
#include "engine/audio/AudioMath.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/MixCore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Loops 32 voices over one shared two-second sine clip and times the rendering of a second of
// output, block by block. Each iteration publishes the same starts to a new mixer while the clock
// is paused, so every pass begins from the same state.
void BM_Mix32VoicesOneSecond(benchmark::State& state) {
  using namespace fp::audio;
  std::vector<float> tone(size_t(kMixRate) * 2);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(float(i) * 0.05f);
  ClipDataPtr clip = MakeClip("tone", tone, 1, kMixRate);
  std::vector<float> out(size_t(1024) * kMixChannels);
  for (auto _ : state) {
    state.PauseTiming();
    MixCore core;
    std::vector<VoiceStart> starts(32);
    for (int i = 0; i < 32; ++i) {
      starts[size_t(i)].id = uint32_t(i + 1);
      starts[size_t(i)].clip = clip;
      starts[size_t(i)].loop = true;
      // Even voices go from 0.9 at i = 0 to 1.2 at i = 30; odd ones stay at 1.
      starts[size_t(i)].pitch = i % 2 ? 1.0f : 0.9f + 0.01f * float(i);
      starts[size_t(i)].bus = i % 4;
    }
    std::vector<VoiceUpdate> updates;
    std::vector<uint32_t> stops;
    std::vector<float> buses = {1.0f, 0.5f, 0.25f, 0.8f};
    core.Publish(starts, updates, stops, buses);
    state.ResumeTiming();
    // Whole blocks only: 48,000 frames take 47 blocks of 1,024, or 48,128 frames.
    for (int done = 0; done < kMixRate; done += 1024) core.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("one second of 48 kHz stereo, 32 voices");
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
