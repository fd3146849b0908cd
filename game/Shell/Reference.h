#pragma once
// A field that reads either its own constant or a shared variable, embedded in
// components and saved with them. Writing always updates the constant, and the
// variable too when one is linked, so switching UseConstant later keeps the value.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace fp::game {

template <class T, class VarT>
struct Reference {
  using ValueType = T;
  using VariableType = VarT;

  bool UseConstant = true;
  T ConstantValue{};
  fp::Ref<VarT> Variable;

  // The variable's own read (a clamped variable reads clamped).
  //
  // UseConstant off with no variable linked (never set, or its asset destroyed)
  // is a content mistake, not a reason to stop the frame: it reads the zero
  // value and warns once per reference. A plain value does not know the
  // component that holds it, so the warning names the variable type it expected.
  T Value() const {
    if (UseConstant) return ConstantValue;
    if (VarT* v = Variable.get()) return v->Value();
    if (!warnedMissing_) {
      warnedMissing_ = true;
      fp::Log::Warning("[WARN] [SHELL] A reference set to read a {} has none linked; it reads the zero value",
                       VariableTypeName());
    }
    return T{};
  }
  void SetValue(const T& value) {
    ConstantValue = value;
    if (VarT* v = Variable.get()) v->SetValue(value);
  }
  operator T() const { return Value(); }

protected:
  Reference() = default;
  explicit Reference(const T& value) : ConstantValue(value) {}

private:
  static std::string_view VariableTypeName() { return VarT::StaticType().name; }
  mutable bool warnedMissing_ = false;
};

}  // namespace fp::game
