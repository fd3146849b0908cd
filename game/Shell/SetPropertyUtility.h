#pragma once
// Change-detecting assignment: stores the new value and returns true only when it
// differs from the current one, so components can skip side effects (sounds,
// animations) on writes that change nothing.

#include "engine/core/Color.h"

namespace fp::game {

struct SetPropertyUtility {
  // Compares with the value type's own equality.
  template <class T>
  static bool SetStruct(T& currentValue, const T& newValue) {
    if (currentValue == newValue) return false;
    currentValue = newValue;
    return true;
  }
  // Compares the four channels exactly (no tolerance).
  static bool SetColor(fp::Color& currentValue, const fp::Color& newValue) {
    if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
        currentValue.a == newValue.a)
      return false;
    currentValue = newValue;
    return true;
  }
};

}  // namespace fp::game
