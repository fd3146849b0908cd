#pragma once
// A float whose reads are held inside [Min, Max] while writes store the value as
// given (created by designers under "Variables/Clamped Float"). The stored value
// may lie outside the range; changing the limits later changes what is read.

#include "game/Shell/FloatReference.h"
#include "game/Shell/FloatVariable.h"

namespace fp::game {

class ClampedFloatVariable : public FloatVariable {
  FP_OBJECT(ClampedFloatVariable, FloatVariable)
public:
  FloatReference Min{0.0f};
  FloatReference Max{1.0f};

  // Below Min reads Min; otherwise above Max reads Max (so with Min > Max, Min wins
  // for values below it).
  float Value() const override;

  static void Reflect(fp::TypeBuilder<ClampedFloatVariable>& t);
};

}  // namespace fp::game
