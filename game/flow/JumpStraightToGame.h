#pragma once
// At start, changes to the checkpoint level, or to the first level when the
// checkpoint is empty, not a scene of the game or in no package.

#include "engine/core/Behaviour.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class JumpStraightToGame : public fp::Behaviour {
  FP_OBJECT(JumpStraightToGame, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<JumpStraightToGame>&) {}

protected:
  void Start() override;
};

}  // namespace fp::game
