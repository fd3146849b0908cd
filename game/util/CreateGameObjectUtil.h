#pragma once
// Makes a named scene object under a parent in one call.

#include "engine/core/GameObject.h"

#include <string>

namespace fp::game {

struct CreateGameObjectUtil {
  // A new active object named `name`, attached to `parent` keeping its local values
  // (so it sits at the parent's origin), or a root of the active scene when
  // `parent` is null; its static flag set to `isStatic` (see staticFlagSetter).
  static fp::GameObject* Create(std::string name, fp::Transform* parent = nullptr, bool isStatic = false);

  // Seam: our GameObject has no static flag yet. The module that batches static
  // geometry installs this to record the flag; until then it is null and the flag
  // has no effect. Process-wide, like type registration.
  using StaticFlagSetter = void (*)(fp::GameObject* object, bool isStatic);
  static inline StaticFlagSetter staticFlagSetter = nullptr;

  CreateGameObjectUtil() = delete;
};

}  // namespace fp::game
