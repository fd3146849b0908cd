#pragma once
// Start-up hook MobileFog.UpdateShaderGlobals: the game's shaders fake a height
// fog from three global values, taken from the level-play settings asset
// ("Game Constants": FogPower, FogHeight, FogPosition).

namespace fp::game {

class MobileFog {
public:
  MobileFog() = delete;
  static constexpr const char* kFogPower = "FakeFogPower";
  static constexpr const char* kFogHeight = "FakeFogHeight";
  static constexpr const char* kFogPosition = "FakeFogPosition";
  static void UpdateShaderGlobals();
};

}  // namespace fp::game
