#pragma once
// FP_GENERIC_OBJECT(Type, Base): FP_OBJECT for class templates.
//
// FP_OBJECT names a type by its spelling, so every instantiation of a template
// would share one name ("Variable" for Variable<bool> and Variable<int>). Type
// names key the registry, so each instantiation needs its own: this macro gives
// it the full C++ name of the instantiation ("fp::game::Variable<bool>") and is
// otherwise the same declaration. Concrete types keep using FP_OBJECT; their
// short names are what content files spell.

#include "engine/core/TypeInfo.h"
#include "game/Shell/TypeName.h"

#define FP_GENERIC_OBJECT(Type, Base)                                                   \
 public:                                                                                \
  using Super = Base;                                                                   \
  static const ::fp::TypeInfo& StaticType() {                                           \
    static const ::fp::TypeInfo info{::fp::game::FullTypeName<Type>(), &Base::StaticType(), \
                                     ::fp::detail::ExecutionOrderOf<Type>(),            \
                                     Type::FpCallbackFlags_(),                          \
                                     ::fp::detail::CreatorOf<Type>()};                  \
    return info;                                                                        \
  }                                                                                     \
  const ::fp::TypeInfo& GetType() const override { return StaticType(); }               \
                                                                                        \
 private:                                                                               \
  template <class FpSelf_ = Type>                                                        \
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
