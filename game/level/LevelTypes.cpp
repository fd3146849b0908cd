#include "game/level/LevelTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/level/GameConstants.h"

namespace fp::game {

void RegisterLevelTypes() {
  // Level scenes author colliders, bodies, navigation sources and links.
  fp::RegisterPhysicsTypes();
  fp::RegisterNavigationTypes();
  auto& r = TypeRegistry::Get();
  r.Register<GameConstants>();
}

}  // namespace fp::game
