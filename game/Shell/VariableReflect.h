#pragma once
// Loader declarations of Variable<T>. Include in .cpp files only (brings in the
// JSON library through engine/assets/Reflect.h).

#include "engine/assets/Reflect.h"
#include "game/Shell/Variable.h"

#include <string>
#include <type_traits>

namespace fp::game {

template <class T>
void Variable<T>::Reflect(fp::TypeBuilder<Variable<T>>& t) {
  t.Field("DeveloperDescription", &Variable<T>::DeveloperDescription).Field("m_Value", &Variable<T>::m_Value);
  // Values an authored call can carry (UI toggles and sliders, animation events)
  // may be written from content; vectors and boxes only from code.
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>)
    t.Operation("SetValue", &Variable<T>::SetValue);
}

}  // namespace fp::game
