#pragma once
// A shared 32-bit float (created by designers under "Variables/Float").

#include "game/Shell/Variable.h"

namespace fp::game {

class FloatVariable : public Variable<float> {
  FP_OBJECT(FloatVariable, Variable<float>)
};

}  // namespace fp::game
