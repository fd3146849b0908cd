#pragma once
// A shared physics layer. Writes keep only valid indices; anything else stores -1.

#include "engine/assets/Asset.h"
#include "game/Shell/SingleLayer.h"

#include <cstdint>

namespace fp::game {

class LayerVariable : public fp::Asset {
  FP_OBJECT(LayerVariable, fp::Asset)
public:
  SingleLayer Value;

  void SetValue(int32_t layerIndex) { Value.Set(layerIndex); }
  void SetValue(SingleLayer value) { Value.Set(value.LayerIndex()); }

  static void Reflect(fp::TypeBuilder<LayerVariable>& t);
};

}  // namespace fp::game
