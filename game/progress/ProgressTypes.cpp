#include "game/progress/ProgressTypes.h"

#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

#include "engine/assets/Reflect.h"

#include "engine/core/Engine.h"

namespace fp::game {

void RegisterProgressTypes() { TypeRegistry::Get().Register<PackageData>(); }

void RegisterProgressStartupHooks(Engine& engine) {
  // Both create the preferences host and join its flush before the first scene
  // loads; the level records hook scene loading, the packages unlock the first level.
  engine.startup().Register(StartupPhase::BeforeFirstSceneLoad, startup::kLevelData, "LevelDataHelper.Init",
                            &LevelDataHelper::Init);
  engine.startup().Register(StartupPhase::BeforeFirstSceneLoad, startup::kPackageData, "PackageDataHelper.Init",
                            &PackageDataHelper::Init);
}

}  // namespace fp::game
