#include "game/Shell/VolumeToDecibels.h"

#include <cmath>

namespace fp::game {

float VolumeToDecibels(float linearVolume) {
  // NaN fails the comparison and reads as silence too.
  return linearVolume > 0.0f ? 20.0f * std::log10(linearVolume) : kSilenceDecibels;
}

}  // namespace fp::game
