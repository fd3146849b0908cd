#pragma once
// A bounds field that holds a constant or links a BoundsVariable.

#include "engine/core/Bounds.h"
#include "game/Shell/BoundsVariable.h"
#include "game/Shell/Reference.h"

namespace fp::game {

struct BoundsReference : Reference<fp::Bounds, BoundsVariable> {
  BoundsReference() = default;
  explicit BoundsReference(const fp::Bounds& value) : Reference(value) {}

  static void Reflect(fp::StructBuilder<BoundsReference>& s);
};

}  // namespace fp::game
