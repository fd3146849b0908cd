#pragma once
// A shared 32-bit integer (created by designers under "Variables/Integer").

#include "game/Shell/Variable.h"

namespace fp::game {

class IntegerVariable : public Variable<int> {
  FP_OBJECT(IntegerVariable, Variable<int>)
};

}  // namespace fp::game
