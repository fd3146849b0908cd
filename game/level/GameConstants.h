#pragma once
// The level-play settings asset ("Resources/Game Constants"): one instance,
// shared by the level controller, the hero, doors, boxes, elevators and plates.
// Fields keep the asset's authored names; defaults are those of a new asset.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Shell/RuntimeConfigurableSingleton.h"
#include "game/level/NavMeshAreaAttribute.h"

namespace fp {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class BoolVariable;
class GameEvent;

class GameConstants : public RuntimeConfigurableSingleton<GameConstants> {
  FP_OBJECT(GameConstants, RuntimeConfigurableSingleton<GameConstants>)
public:
  static void Reflect(fp::TypeBuilder<GameConstants>& t);

  fp::Ref<fp::GameObject> HUD;                // template instantiated at level start
  fp::Ref<fp::GameObject> EventSystemPrefab;  // instantiated when the scene has no event system
  fp::Ref<BoolVariable> IsIntroAnimation;
  fp::Ref<GameEvent> EventGameover;
  fp::Ref<BoolVariable> IsGameover;
  float NextLevelDelay = 1.0f;                 // seconds of real time
  fp::Vector2 m_FingerOffset{0.0f, 0.5f};      // centimetres
  fp::Vector2 MontainBoundsMargins{0.5f, 1.0f};  // world units: x on four sides, y on top
  float NavMeshMinRegionAreaOverride = 1.0f;
  float NavMeshDoorWidth = 0.25f;
  FP_NAVMESH_AREA int NavMeshDoorAreaId = 0;  // a navigation area index: must be the area named "Doorway"
  float DoorPlaceOffset = 0.001f;
  float FogPower = 2.0f;
  float FogHeight = 0.5f;
  float FogPosition = -1.0f;
  float ElevatorMoveSpeed = 2.0f;  // units per second
  float PressurePlatePressDelay = 0.2f;
  fp::Vector2 BoxSpeedRate{0.2f, 0.05f};
  float BoxHoldingHeight = 3.0f;
  float BoxRadius = 0.5f;
  float BoxFloorPlaneHeight = 0.0f;

  // m_FingerOffset in screen pixels at the screen's DPI (150 when the platform
  // does not know it).
  fp::Vector2 FingerOffset() const;
  static fp::Vector2 FingerOffsetAt(fp::Vector2 centimetres, float dpi);

protected:
  void OnInstanceLoad() override {}
};

}  // namespace fp::game
