#pragma once
// One entry of a RuntimeDictionary: a plain pair with public Key and Value.

namespace fp {
template <class S>
class StructBuilder;
}

namespace fp::game {

template <class TKey, class TValue>
struct KeyValuePair {
  TKey Key{};
  TValue Value{};

  KeyValuePair() = default;
  KeyValuePair(const TKey& key, const TValue& value) : Key(key), Value(value) {}

  // Defined in RuntimeDictionaryReflect.h. A template so that pair types derived
  // from this one are read with the same members.
  template <class S>
  static void Reflect(fp::StructBuilder<S>& s);
};

}  // namespace fp::game
