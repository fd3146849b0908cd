/*
 * Sets up a test world on the packages content and removes its traces afterwards. The constructor
 * empties the data folder, creates the world over it, adds the scenes, then installs services and
 * start-up hooks. Starting the world is left to the test, so the hooks are in place before the
 * first scene loads.
 */
#include "tests/game/flow/PackagesWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageDataHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fp::game::test {

PackagesWorld::PackagesWorld(const std::vector<std::string>& scenes, std::function<void(const std::string&)> build) {
  // Construct only inside a running test: elsewhere current_test_info() is null.
  data = testing::TempDir() + "/packages_world_" + testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  RegisterGameTypes();
  fp::test::WorldOptions options;
  options.dataDir = data;
  // Without the variable the content is tests/data/packages, relative to the working directory.
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  options.contentDir = std::string(d ? d : "tests/data") + "/packages";
  world = std::make_unique<fp::test::TestWorld>(options);
  for (const std::string& name : scenes)
    world->AddScene(name, [build, name](fp::Scene) {
      // Calling an empty std::function would throw.
      if (build) build(name);
    });
  fp::AssetDatabase::Install(world->engine());
  fp::EventSystem::Install(world->engine());
  fp::AnimationService::Install(world->engine());
  world->engine().startup().Register(fp::StartupPhase::BeforeFirstSceneLoad, fp::startup::kLevelData, "levels",
                                     &LevelDataHelper::Init);
  world->engine().startup().Register(fp::StartupPhase::BeforeFirstSceneLoad, fp::startup::kPackageData, "packages",
                                     &PackageDataHelper::Init);
}

PackagesWorld::~PackagesWorld() {
  // Destroyed first, so no live world is left on the folder being deleted.
  world.reset();
  std::filesystem::remove_all(data);
}

}  // namespace fp::game::test
