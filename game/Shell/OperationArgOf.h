#pragma once
// The authored-call argument that carries a value, for lists that hand an item
// to their calls: handles as the object, bool/int/float/text as themselves, and
// no argument for values an authored call cannot hold (vectors, structs).

#include "engine/assets/OperationArg.h"
#include "engine/core/Ref.h"

#include <string>
#include <type_traits>

namespace fp::game {

template <class T>
constexpr bool kIsHandle = false;
template <class U>
constexpr bool kIsHandle<fp::Ref<U>> = true;

template <class T>
constexpr bool kHasOperationArg = kIsHandle<T> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                  std::is_same_v<T, float> || std::is_same_v<T, std::string>;

template <class T>
fp::OperationArg OperationArgOf(const T& value) {
  if constexpr (kIsHandle<T>) {
    return fp::Ref<fp::Object>(dynamic_cast<fp::Object*>(value.get()));
  } else if constexpr (kHasOperationArg<T>) {
    return value;
  } else {
    return {};
  }
}

}  // namespace fp::game
