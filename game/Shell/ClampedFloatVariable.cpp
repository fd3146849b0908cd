/*
 * Clamps on read only, fetching the limits each time, so a change in a linked limit shows at the
 * next read.
 */
#include "game/Shell/ClampedFloatVariable.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

float ClampedFloatVariable::Value() const {
  const float min = Min.Value();
  // With the default limits 0 and 1, a stored 1.5 reads 1 and -0.2 reads 0; a NaN fails both tests
  // and is returned as it is.
  if (m_Value < min) return min;
  const float max = Max.Value();
  if (m_Value > max) return max;
  return m_Value;
}

void ClampedFloatVariable::Reflect(fp::TypeBuilder<ClampedFloatVariable>& t) {
  t.Field("Min", &ClampedFloatVariable::Min).Field("Max", &ClampedFloatVariable::Max);
}

}  // namespace fp::game
