#pragma once
// Units of the audio engine: the mix runs at kMixRate frames per second, two
// interleaved float channels. Mixer values are decibels; gain = 10^(dB/20), and
// kSilenceDb (-80 dB) and below is treated as exact silence.

#include <cmath>

namespace fp::audio {

inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;
inline constexpr float kSilenceDb = -80.0f;

inline float DecibelsToGain(float db) { return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f); }
inline float GainToDecibels(float gain) {
  if (gain <= 0.0f) return kSilenceDb;
  float db = 20.0f * std::log10(gain);
  return db < kSilenceDb ? kSilenceDb : db;
}

}  // namespace fp::audio
