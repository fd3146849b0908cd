#pragma once
// A sound with alternatives (footsteps, drops) as an asset of the sound set.

#include "engine/assets/Asset.h"
#include "game/audio/SoundClipArray.h"

namespace fp::game {

class SoundClipArrayAsset : public fp::Asset {
  FP_OBJECT(SoundClipArrayAsset, fp::Asset)
public:
  static void Reflect(fp::TypeBuilder<SoundClipArrayAsset>& t);
  SoundClipArray clip;
};

}  // namespace fp::game
