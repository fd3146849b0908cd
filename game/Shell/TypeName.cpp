#include "game/Shell/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fp::game {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // The mangled form is still unique, so it serves when demangling fails.
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace fp::game
