#pragma once
// The full (namespace-qualified) C++ name of a type, as the compiler spells it:
// "fp::game::PauseMenu". Used where a type must be named uniquely (object names,
// messages, the identity of template instantiations); TypeInfo::name is the short
// name that content files use.

#include <string>
#include <typeinfo>

namespace fp::game {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DemangledTypeName(typeid(T));
  return name;
}

}  // namespace fp::game
