#pragma once
// Linear volume (0..1 and above) to the decibels an audio mixer parameter takes:
// 20 * log10(v) above 0, else -80 dB (the mixer's silence). Used by the volume
// setter of the audio module.

namespace fp::game {

inline constexpr float kSilenceDecibels = -80.0f;

float VolumeToDecibels(float linearVolume);

}  // namespace fp::game
