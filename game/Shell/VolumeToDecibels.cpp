#include "game/Shell/VolumeToDecibels.h"

#include <cmath>

namespace fp::game {

float VolumeToDecibels(float linearVolume) {
  // NaN fails the comparison and reads as silence too.
  return linearVolume > 0.0f ? 20.0f * std::log10(linearVolume) : kSilenceDecibels;
}

float DecibelsToVolume(float decibels) {
  return decibels > kSilenceDecibels ? std::pow(10.0f, decibels / 20.0f) : 0.0f;
}

}  // namespace fp::game
