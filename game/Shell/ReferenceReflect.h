#pragma once
// Loader declarations shared by the typed references. Include in .cpp files only.

#include "engine/assets/Reflect.h"

namespace fp::game {

// In content: {"UseConstant": false, "ConstantValue": 2, "Variable": {"asset": "..."}}.
template <class S>
void ReflectReference(fp::StructBuilder<S>& s) {
  s.Field("UseConstant", &S::UseConstant).Field("ConstantValue", &S::ConstantValue).Field("Variable", &S::Variable);
}

}  // namespace fp::game
