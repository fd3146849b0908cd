#pragma once
// A shared text (created by designers under "Variables/String").

#include "game/Shell/Variable.h"

#include <string>

namespace fp::game {

class StringVariable : public Variable<std::string> {
  FP_OBJECT(StringVariable, Variable<std::string>)
};

}  // namespace fp::game
