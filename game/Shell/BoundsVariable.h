#pragma once
// A shared axis-aligned box (created by designers under "Variables/Bounds").

#include "engine/core/Bounds.h"
#include "game/Shell/Variable.h"

namespace fp::game {

class BoundsVariable : public Variable<fp::Bounds> {
  FP_OBJECT(BoundsVariable, Variable<fp::Bounds>)
};

}  // namespace fp::game
