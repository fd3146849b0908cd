/*
 * Registers the switch, the constant and the link by name, so content decides which one Value()
 * reads.
 */
#include "game/Shell/LayerReference.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void LayerReference::Reflect(fp::StructBuilder<LayerReference>& s) {
  s.Field("UseConstant", &LayerReference::UseConstant)
      .Field("ConstantValue", &LayerReference::ConstantValue)
      .Field("Variable", &LayerReference::Variable);
}

}  // namespace fp::game
