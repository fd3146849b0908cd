#pragma once
// Release an object whether or not it came from a pool.

#include "engine/core/GameObject.h"

namespace fp::game {

struct PoolObjectUtil {
  // A pooled copy (one with a PoolInstance whose pool still exists) goes back to
  // its pool; anything else is destroyed at the end of the frame.
  static void DestroyOrFree(fp::GameObject* object);
  // The same, destroying at once.
  static void DestroyImmediateOrFree(fp::GameObject* object);

  PoolObjectUtil() = delete;
};

}  // namespace fp::game
