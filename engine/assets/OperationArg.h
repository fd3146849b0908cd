#pragma once
// The argument of an authored call: none, a boolean, a number, a text or an object.

#include "engine/core/Ref.h"

#include <string>
#include <variant>

namespace fp {

using OperationArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

}  // namespace fp
