#pragma once
// A float field that holds a constant or links a FloatVariable.

#include "game/Shell/FloatVariable.h"
#include "game/Shell/Reference.h"

namespace fp::game {

struct FloatReference : Reference<float, FloatVariable> {
  FloatReference() = default;
  explicit FloatReference(float value) : Reference(value) {}

  static void Reflect(fp::StructBuilder<FloatReference>& s);
};

}  // namespace fp::game
