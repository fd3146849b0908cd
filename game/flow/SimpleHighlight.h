#pragma once
// A fading sprite: each frame its colour moves Velocity of the way to
// TargetColor (per frame, not per second), and once it is transparent (alpha at
// most 0.001) its object is destroyed.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class SimpleHighlight : public fp::Behaviour {
  FP_OBJECT(SimpleHighlight, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<SimpleHighlight>& t);

  float Velocity = 1;  // 0.01 to 1
  fp::Color TargetColor{1, 1, 1, 0};

protected:
  void Update() override;
};

}  // namespace fp::game
