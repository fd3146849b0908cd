#pragma once
// A integer field that holds a constant or links a IntegerVariable.

#include "game/Shell/IntegerVariable.h"
#include "game/Shell/Reference.h"

namespace fp::game {

struct IntegerReference : Reference<int, IntegerVariable> {
  IntegerReference() = default;
  explicit IntegerReference(int value) : Reference(value) {}

  static void Reflect(fp::StructBuilder<IntegerReference>& s);
};

}  // namespace fp::game
