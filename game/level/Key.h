#pragma once
// A pick-up key. A negative id opens any locked door; otherwise only the doors
// whose Id() equals it (the hero makes the check when it reaches a door).

#include "engine/core/Behaviour.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class Key : public fp::Behaviour {
  FP_OBJECT(Key, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<Key>& t);

  int Id = -1;

  // True when this key may open a door of that id.
  bool Opens(int doorId) const { return Id < 0 || Id == doorId; }
};

}  // namespace fp::game
