#pragma once
// A Vector3 field that holds a constant or links a Vector3Variable.

#include "engine/core/Math.h"
#include "game/Shell/Vector3Variable.h"
#include "game/Shell/Reference.h"

namespace fp::game {

struct Vector3Reference : Reference<fp::Vector3, Vector3Variable> {
  Vector3Reference() = default;
  explicit Vector3Reference(const fp::Vector3& value) : Reference(value) {}
  Vector3Reference(float x, float y, float z) : Reference(fp::Vector3(x, y, z)) {}

  // Components of Value().
  float x() const { return Value().x; }
  float y() const { return Value().y; }
  float z() const { return Value().z; }

  static void Reflect(fp::StructBuilder<Vector3Reference>& s);
};

}  // namespace fp::game
