#pragma once
// Enums that content files may spell by name ("OutCubic", "PingPong") as well as
// by number. The reader is declared here, next to the enum, so every file that
// sees the enum also sees that it has its own reader: the loaders' generic enum
// reader (numbers only) is never instantiated for it anywhere, which keeps the
// program's definition of the reader single. Define the reader with
// FP_NAMED_ENUM_READER (NamedEnumRead.h) in one .cpp file of the module.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace fp {

class LoadContext;
template <class M, class Enable>
struct Codec;

}  // namespace fp

// Use at namespace fp scope, after the enum's definition.
#define FP_NAMED_ENUM_CODEC(E)                                            \
  template <>                                                             \
  struct Codec<E, void> {                                                 \
    static std::string kind();                                            \
    static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx);  \
  }
