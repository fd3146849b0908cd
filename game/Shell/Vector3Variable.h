#pragma once
// A shared point or direction (created by designers under "Variables/Vector3").

#include "engine/core/Math.h"
#include "game/Shell/Variable.h"

namespace fp::game {

class Vector3Variable : public Variable<fp::Vector3> {
  FP_OBJECT(Vector3Variable, Variable<fp::Vector3>)
};

}  // namespace fp::game
