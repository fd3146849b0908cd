#pragma once
// A shared flag (created by designers under "Variables/Bool").

#include "game/Shell/Variable.h"

namespace fp::game {

class BoolVariable : public Variable<bool> {
  FP_OBJECT(BoolVariable, Variable<bool>)
};

}  // namespace fp::game
