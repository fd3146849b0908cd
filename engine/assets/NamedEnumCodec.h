#pragma once
// For .cpp files only (it brings in the JSON library): the JSON reader of an
// enum that files may write by name ("Alpha", "Filled") or by number, with a
// fault that lists the names. Declare one with
//   FP_NAMED_ENUM_JSON_CODEC(BlendMode, "blend mode", {"Alpha", BlendMode::Alpha}, ...)
// inside namespace fp.

#include "engine/assets/Reflect.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace fp {
namespace detail {

template <class E>
bool ReadNamedEnum(const Json& j, E& out, LoadContext& ctx, const char* what,
                   std::initializer_list<std::pair<const char*, E>> names) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (auto& [name, value] : names)
      if (s == name) {
        out = value;
        return true;
      }
    std::string known;
    for (auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    return ctx.Fail("unknown " + std::string(what) + " \"" + s + "\" (" + known + ")");
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    for (auto& [name, value] : names)
      if (static_cast<int64_t>(value) == v) {
        out = value;
        return true;
      }
    return ctx.Fail("no " + std::string(what) + " has the number " + std::to_string(v));
  }
  return ctx.Fail("expected a " + std::string(what) + " name");
}

}  // namespace detail

#define FP_NAMED_ENUM_JSON_CODEC(E, WHAT, ...)                                  \
  template <>                                                              \
  struct Codec<E> {                                                        \
    static std::string kind() { return #E; }                               \
    static bool Read(const Json& j, E& out, LoadContext& ctx) {            \
      return detail::ReadNamedEnum<E>(j, out, ctx, WHAT, {__VA_ARGS__});   \
    }                                                                      \
  };

}  // namespace fp
