#pragma once
// A sound of the game's sound set as an asset, so level pieces and menus share
// one authored SoundClip ("Resources/Sounds/Key Pickup.json").

#include "engine/assets/Asset.h"
#include "game/audio/SoundClip.h"

namespace fp::game {

class SoundClipAsset : public fp::Asset {
  FP_OBJECT(SoundClipAsset, fp::Asset)
public:
  static void Reflect(fp::TypeBuilder<SoundClipAsset>& t);
  SoundClip clip;
};

}  // namespace fp::game
