#pragma once
// A world on tests/data/packages (Meadow: L01 L02; Forest: L03 L02 L04; Peaks:
// L05; "Title" and "HUD_Mobile" in no package) with a fresh data folder of the
// running test's own, the level and package registries started as the game
// starts them, UI events and animation, and every scene of `scenes` built in
// code by `build(name)`. No transition object: scene changes load at once.

#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp::game::test {

struct PackagesWorld {
  PackagesWorld(const std::vector<std::string>& scenes, std::function<void(const std::string&)> build = {});
  ~PackagesWorld();
  PackagesWorld(const PackagesWorld&) = delete;
  PackagesWorld& operator=(const PackagesWorld&) = delete;

  fp::test::TestWorld* operator->() { return world.get(); }

  std::string data;
  std::unique_ptr<fp::test::TestWorld> world;
};

}  // namespace fp::game::test
