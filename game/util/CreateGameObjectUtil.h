#pragma once
// Makes a named scene object under a parent in one call.

#include "engine/core/GameObject.h"

#include <string>

namespace fp::game {

struct CreateGameObjectUtil {
  // A new active object named `name`, attached to `parent` keeping its local values
  // (so it sits at the parent's origin), or a root of the active scene when
  // `parent` is null; its static flag set to `isStatic`.
  static fp::GameObject* Create(std::string name, fp::Transform* parent = nullptr, bool isStatic = false);

  CreateGameObjectUtil() = delete;
};

}  // namespace fp::game
