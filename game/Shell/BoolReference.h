#pragma once
// A bool field that holds a constant or links a BoolVariable.

#include "game/Shell/BoolVariable.h"
#include "game/Shell/Reference.h"

namespace fp::game {

struct BoolReference : Reference<bool, BoolVariable> {
  BoolReference() = default;
  explicit BoolReference(bool value) : Reference(value) {}

  static void Reflect(fp::StructBuilder<BoolReference>& s);
};

}  // namespace fp::game
