#include "game/level/LevelTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/timeline/TimelineTypes.h"
#include "game/level/Box.h"
#include "game/level/Door.h"
#include "game/level/DoorLink.h"
#include "game/level/Elevator.h"
#include "game/level/FlagPlace.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Glued.h"
#include "game/level/Grounded.h"
#include "game/level/Hero.h"
#include "game/level/HeroAnimationsEvents.h"
#include "game/level/IdentifiableBehaviour.h"
#include "game/level/Key.h"
#include "game/level/LevelCameraFit.h"
#include "game/level/MeshCombiner.h"
#include "game/level/PhysicsRaycaster.h"
#include "game/level/PickStencil.h"
#include "game/level/PressurePlate.h"
#include "game/level/ScreenCollider.h"
#include "game/level/SpritesBruteSorting.h"
#include "game/level/SpritesBruteSortingTag.h"
#include "game/level/Toggle.h"

namespace fp::game {

void RegisterLevelTypes() {
  // Level scenes author colliders, bodies, navigation sources and links.
  fp::RegisterPhysicsTypes();
  fp::RegisterNavigationTypes();
  fp::RegisterTimelineTypes();  // a level's intro director
  auto& r = TypeRegistry::Get();
  r.Register<GameConstants>();
  r.Register<GameLogic>();
  // The hero, its sprite events, floor snapping, and the identified base.
  r.Register<Hero>();
  r.Register<HeroAnimationsEvents>();
  r.Register<Grounded>();
  r.Register<IdentifiableBehaviour>();
  // Doors, keys, flag places and the render helpers.
  r.Register<Door>();
  r.Register<DoorLink>();
  r.Register<Key>();
  r.Register<FlagPlace>();
  // Platforms that move between steps, and the switches that drive them and doors.
  r.Register<Elevator>();
  r.Register<Toggle>();
  r.Register<PressurePlate>();
  // Carried boxes, and the surface and screen helpers beside them.
  r.Register<Box>();
  r.Register<Glued>();
  r.Register<ScreenCollider>();
  r.Register<MeshCombiner>();
  r.Register<SpritesBruteSorting>();
  r.Register<SpritesBruteSortingTag>();
  r.Register<PickStencil>();
  r.Register<PhysicsRaycaster>();
  // The level camera keeps the playfield in view on any screen shape.
  r.Register<LevelCameraFit>();
}

}  // namespace fp::game
