#pragma once
// Loader declarations of RuntimeSet<T>. Include in .cpp files only.

#include "engine/assets/Reflect.h"
#include "game/Shell/RuntimeSet.h"

namespace fp::game {

template <class T>
void RuntimeSet<T>::Reflect(fp::TypeBuilder<RuntimeSet<T>>& t) {
  t.Field("onAdd", &RuntimeSet<T>::onAdd).Field("onRemove", &RuntimeSet<T>::onRemove).Field("items", &RuntimeSet<T>::items);
}

}  // namespace fp::game
