#pragma once
// Moves an object, and optionally its whole hierarchy, to a layer.

#include "engine/core/GameObject.h"

namespace fp::game {

struct GameObjectLayer {
  // Sets the layer of `object` and, with `recursive`, of every descendant (inactive
  // ones included), visited breadth first so deep hierarchies need no deep stack.
  // A layer outside 0..31 is refused (logged once) and nothing changes.
  static void SetLayer(fp::GameObject* object, int layerIndex, bool recursive);

  GameObjectLayer() = delete;
};

}  // namespace fp::game
