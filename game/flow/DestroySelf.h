#pragma once
// Removes its game object (children and all) when its operation "DestroySelf"
// is called: the last event of a closing animation, so an overlay made from a
// template goes away once it has faded out.

#include "engine/core/Behaviour.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class DestroySelf : public fp::Behaviour {
  FP_OBJECT(DestroySelf, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<DestroySelf>& t);
  // The object goes at the end of the frame, as every destroy does.
  void Destroy();
};

}  // namespace fp::game
