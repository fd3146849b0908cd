#pragma once
// Linear volume (0..1 and above) to the decibels an audio mixer parameter takes:
// 20 * log10(v) above 0, else -80 dB (the mixer's silence). Used by the volume
// setter of the audio module and the options page's volume sliders.

namespace fp::game {

inline constexpr float kSilenceDecibels = -80.0f;

float VolumeToDecibels(float linearVolume);
// The way back, for showing a mixer level on a 0..1 control: 10^(dB / 20), and
// 0 at or below kSilenceDecibels, so silence shows as an empty slider.
float DecibelsToVolume(float decibels);

}  // namespace fp::game
