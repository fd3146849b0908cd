#pragma once
// A shared value held in an asset. Whatever is written at run time stays in memory
// for the rest of the context (across scene changes) and is never written back
// to the file: there is no separate initial copy, no reset and no change event.

#include "engine/assets/Asset.h"
#include "game/Shell/GenericObject.h"

#include <string>

namespace fp::game {

template <class T>
class Variable : public fp::Asset {
  FP_GENERIC_OBJECT(Variable, fp::Asset)
  using ValueType = T;

  // Designer note; never read at run time.
  std::string DeveloperDescription;
  // The authored value at load; the current value afterwards.
  T m_Value{};

  // Overridable: a derived variable may shape what readers see (see
  // ClampedFloatVariable), so every reader goes through Value().
  virtual T Value() const { return m_Value; }
  virtual void SetValue(const T& value) { m_Value = value; }

  operator T() const { return Value(); }

  // Defined in VariableReflect.h (include it where a typed variable is registered).
  static void Reflect(fp::TypeBuilder<Variable>& t);

protected:
  Variable() = default;
};

}  // namespace fp::game
