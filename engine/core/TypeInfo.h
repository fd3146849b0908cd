#pragma once
// Run-time type identity for engine objects. Every concrete object type declares
// FP_OBJECT(Type, Base) in its class body; that gives it a TypeInfo with its name,
// its base, its execution order and which per-frame calls it overrides, so the
// engine only ticks what opts in.

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace fp {

class Object;
// Types that take part in loading declare `static void Reflect(TypeBuilder<T>&);`
// (engine/assets/Reflect.h defines the builder).
template <class T>
class TypeBuilder;
// Plain value types read from files declare `static void Reflect(StructBuilder<S>&);`.
template <class S>
class StructBuilder;

enum TypeCallbacks : uint32_t {
  kCallsUpdate = 1u << 0,
  kCallsLateUpdate = 1u << 1,
  kCallsFixedUpdate = 1u << 2,
};

struct TypeInfo {
  std::string_view name;
  const TypeInfo* base = nullptr;
  // Lower runs first, in every phase (Awake, OnEnable, Start, Update, ..., OnDestroy).
  // Types declare `static constexpr int ExecutionOrder = N;` to change it; default 0.
  int executionOrder = 0;
  uint32_t callbacks = 0;
  // Creates a default instance; null for abstract types. Used by loaders.
  Object* (*create)() = nullptr;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
};

namespace detail {

// T declares FP_OBJECT itself (not only through a base), so its TypeInfo is its own.
template <class T>
concept OwnTypeInfo = requires { typename T::FpObjectType; } && std::is_same_v<typename T::FpObjectType, T>;

template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};

// A per-frame call counts as overridden when the class that declares the member the
// type sees is not the root that declares the empty default (which names itself
// through an inherited `CallbackRoot` alias).
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
  using type = C;
};

// Only behaviours have per-frame calls: a member named Update on any other type
// is an ordinary function.
template <class M>
constexpr bool DeclaredBelowRoot() {
  if constexpr (requires { typename MemberClass<M>::type; }) {
    using C = typename MemberClass<M>::type;
    if constexpr (requires { typename C::CallbackRoot; })
      return !std::is_same_v<C, typename C::CallbackRoot>;
    else
      return false;
  } else {
    return false;
  }
}

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::ExecutionOrder; })
    return T::ExecutionOrder;
  else
    return 0;
}

template <class T>
Object* CreateDefault() {
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    return new T();
  else
    return nullptr;
}

template <class T>
constexpr Object* (*CreatorOf())() {
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    return &CreateDefault<T>;
  else
    return nullptr;
}

}  // namespace detail
}  // namespace fp

// Declares the type's identity. Put it first in the class body, before any access
// specifier. Names must be unique: in a class template, give each instantiation
// its own name (the game's FP_GENERIC_OBJECT does), or registration refuses it. The detection of Update/LateUpdate/FixedUpdate runs inside the class,
// so overrides may be protected or private.
#define FP_OBJECT(Type, Base) FP_OBJECT_NAMED(Type, Base, #Type)

// The same with the type's name given as an expression (a string_view that lives
// for the process): class templates use it to name each instantiation.
#define FP_OBJECT_NAMED(Type, Base, NameExpr)                                                           \
 public:                                                                                \
  using Super = Base;                                                                   \
  using FpObjectType = Type;                                                            \
  static const ::fp::TypeInfo& StaticType() {                                           \
    static const ::fp::TypeInfo info{NameExpr, &Base::StaticType(),                        \
                                     ::fp::detail::ExecutionOrderOf<Type>(),            \
                                     Type::FpCallbackFlags_(),                          \
                                     ::fp::detail::CreatorOf<Type>()};                  \
    return info;                                                                        \
  }                                                                                     \
  const ::fp::TypeInfo& GetType() const override { return StaticType(); }               \
                                                                                        \
 private:                                                                               \
  template <class FpSelf_ = Type>                                                          \
  static constexpr uint32_t FpCallbackFlags_() {                                        \
    uint32_t flags = 0;                                                                 \
    if constexpr (requires { &FpSelf_::Update; })                                          \
      if (::fp::detail::DeclaredBelowRoot<decltype(&FpSelf_::Update)>())                   \
        flags |= ::fp::kCallsUpdate;                                                    \
    if constexpr (requires { &FpSelf_::LateUpdate; })                                      \
      if (::fp::detail::DeclaredBelowRoot<decltype(&FpSelf_::LateUpdate)>())               \
        flags |= ::fp::kCallsLateUpdate;                                                \
    if constexpr (requires { &FpSelf_::FixedUpdate; })                                     \
      if (::fp::detail::DeclaredBelowRoot<decltype(&FpSelf_::FixedUpdate)>())              \
        flags |= ::fp::kCallsFixedUpdate;                                               \
    return flags;                                                                       \
  }                                                                                     \
                                                                                        \
 public:
