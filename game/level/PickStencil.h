#pragma once
// Hands out stencil reference values 1..255 in turn, one per door, so that each
// doorway surface and its mask pair up in the stencil buffer. The counter
// belongs to the one in-memory instance and carries on across levels; 0 (the
// cleared buffer) is never handed out.

#include "game/Shell/RuntimeSingleton.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class PickStencil : public RuntimeSingleton<PickStencil> {
  FP_OBJECT(PickStencil, RuntimeSingleton<PickStencil>)
public:
  static void Reflect(fp::TypeBuilder<PickStencil>& t);

  // The next value: 2, 3, ..., 255, 1, 2, ... from a fresh counter.
  static int GetNextStencil();

  int currentStencil() const { return _currentStencil; }

  int _currentStencil = 1;
};

}  // namespace fp::game
