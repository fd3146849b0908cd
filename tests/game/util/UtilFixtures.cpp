/*
 * Supplies the shared setup of these tests: type registration, the content directory and a world
 * fixture that reads assets from it.
 */
#include "tests/game/util/UtilFixtures.h"

#include "game/GameTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Objects.h"

#include <cstdlib>

namespace fp::game::test {

// Without the environment variable the path is relative to the working directory.
std::string UtilContentDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(d ? d : "tests/data") + "/util";
}

void HitCounter::Reflect(fp::TypeBuilder<HitCounter>& t) { t.Operation("Hit", &HitCounter::Hit); }

// Runs again for each fixture, so registering a type twice must be harmless.
void RegisterTypes() {
  fp::game::RegisterGameTypes();
  fp::TypeRegistry::Get().Register<HitCounter>();
}

namespace {
fp::test::WorldOptions ContentOptions() {
  RegisterTypes();
  fp::test::WorldOptions o;
  o.contentDir = UtilContentDir();
  return o;
}
}  // namespace

// ContentOptions registers the types before the world is built, and the asset database needs the
// finished engine, so it is installed in the body.
ContentWorldTest::ContentWorldTest() : world(ContentOptions()) { fp::AssetDatabase::Install(world.engine()); }

// Returns the first match in search order, or null if no object has the name.
fp::GameObject* ContentWorldTest::Named(const std::string& name) {
  for (fp::Transform* t : fp::FindObjectsOfType<fp::Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

}  // namespace fp::game::test
