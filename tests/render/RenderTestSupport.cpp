/*
 * Builds the world the render tests draw in: an engine reading the given content directory, with
 * the render service and then the asset database installed, plus a lookup for loaded objects.
 */
#include "tests/render/RenderTestSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderService.h"

#include <cstdlib>

namespace fp::test {

std::string RenderDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(d ? d : "tests/data") + "/render";
}

namespace {
WorldOptions Options(const std::string& contentDir) {
  WorldOptions o;
  o.contentDir = contentDir;
  return o;
}
}  // namespace

RenderWorldFixture::RenderWorldFixture(std::unique_ptr<RenderBackend> backend, std::string contentDir)
    : world_(Options(contentDir)) {
  // Before the asset database: at shutdown the renderer lets go of its GPU objects first.
  renderer_ = world_.engine().AddService(std::make_unique<RenderService>(std::move(backend)));
  AssetDatabase::Install(world_.engine());
}

GameObject* RenderWorldFixture::Find(const std::string& name) const {
  // The walk stops at the first match, so of two objects that share a name only one can be found.
  for (Transform* t : FindObjectsOfType<Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

}  // namespace fp::test
