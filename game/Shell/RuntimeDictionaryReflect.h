#pragma once
// Loader declarations of KeyValuePair and RuntimeDictionary. Include in .cpp
// files only.

#include "engine/assets/Reflect.h"
#include "game/Shell/KeyValuePair.h"
#include "game/Shell/RuntimeDictionary.h"

namespace fp::game {

template <class TKey, class TValue>
template <class S>
void KeyValuePair<TKey, TValue>::Reflect(fp::StructBuilder<S>& s) {
  s.Field("Key", &S::Key).Field("Value", &S::Value);
}

template <class TKeyValuePair, class TKey, class TValue>
void RuntimeDictionary<TKeyValuePair, TKey, TValue>::Reflect(
    fp::TypeBuilder<RuntimeDictionary<TKeyValuePair, TKey, TValue>>& t) {
  t.Field("items", &RuntimeDictionary::items);
}

}  // namespace fp::game
