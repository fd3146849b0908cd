#pragma once
// A layer field that holds a constant or links a LayerVariable. Unlike the other
// references, "no layer" has a value of its own: with UseConstant off and no
// variable linked it reads -1.

#include "engine/core/Ref.h"
#include "game/Shell/LayerVariable.h"
#include "game/Shell/SingleLayer.h"

#include <cstdint>

namespace fp::game {

struct LayerReference {
  bool UseConstant = true;
  SingleLayer ConstantValue{-1};
  fp::Ref<LayerVariable> Variable;

  LayerReference() = default;
  // Keeps the index when valid, else -1.
  explicit LayerReference(int32_t layerIndex) { ConstantValue.Set(layerIndex); }

  int32_t Value() const {
    if (UseConstant) return ConstantValue.LayerIndex();
    if (LayerVariable* v = Variable.get()) return v->Value.LayerIndex();
    return -1;
  }
  operator int32_t() const { return Value(); }

  static void Reflect(fp::StructBuilder<LayerReference>& s);
};

}  // namespace fp::game
