/*
 * Exposes the level settings by name for authored assets, and converts the finger offset from
 * centimetres to the screen pixels that the level controller adds to the pointer position while a
 * box is carried.
 */
#include "game/level/GameConstants.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "game/Shell/BoolVariable.h"
#include "game/Shell/GameEvent.h"

namespace fp::game {

void GameConstants::Reflect(fp::TypeBuilder<GameConstants>& t) {
  // The strings are the names authored data is matched by, so renaming a member must leave its
  // string as it is.
  t.Field("HUD", &GameConstants::HUD)
      .Field("EventSystemPrefab", &GameConstants::EventSystemPrefab)
      .Field("IsIntroAnimation", &GameConstants::IsIntroAnimation)
      .Field("EventGameover", &GameConstants::EventGameover)
      .Field("IsGameover", &GameConstants::IsGameover)
      .Field("NextLevelDelay", &GameConstants::NextLevelDelay)
      .Field("m_FingerOffset", &GameConstants::m_FingerOffset)
      .Field("MontainBoundsMargins", &GameConstants::MontainBoundsMargins)
      .Field("NavMeshMinRegionAreaOverride", &GameConstants::NavMeshMinRegionAreaOverride)
      .Field("NavMeshDoorWidth", &GameConstants::NavMeshDoorWidth)
      .Field("NavMeshDoorAreaId", &GameConstants::NavMeshDoorAreaId)
      .Field("DoorPlaceOffset", &GameConstants::DoorPlaceOffset)
      .Field("FogPower", &GameConstants::FogPower)
      .Field("FogHeight", &GameConstants::FogHeight)
      .Field("FogPosition", &GameConstants::FogPosition)
      .Field("ElevatorMoveSpeed", &GameConstants::ElevatorMoveSpeed)
      .Field("PressurePlatePressDelay", &GameConstants::PressurePlatePressDelay)
      .Field("BoxSpeedRate", &GameConstants::BoxSpeedRate)
      .Field("BoxHoldingHeight", &GameConstants::BoxHoldingHeight)
      .Field("BoxRadius", &GameConstants::BoxRadius)
      .Field("BoxFloorPlaneHeight", &GameConstants::BoxFloorPlaneHeight);
}

fp::Vector2 GameConstants::FingerOffsetAt(fp::Vector2 centimetres, float dpi) {
  constexpr float kInchesPerCentimetre = 0.393701f;
  // A zero DPI would otherwise collapse the offset to nothing, and a negative one would flip its
  // direction.
  if (dpi <= 0) dpi = 150.0f;
  // At 150 DPI a centimetre is 0.393701 * 150 = 59.06 pixels, so the default {0, 0.5} becomes
  // about {0, 29.5}.
  return centimetres * (kInchesPerCentimetre * dpi);
}

// Reads the DPI on each call, so no stored pixel value can go stale.
fp::Vector2 GameConstants::FingerOffset() const { return FingerOffsetAt(m_FingerOffset, fp::Screen::dpi()); }

}  // namespace fp::game
