#pragma once
// At start, changes to m_Levels[0] through the transition, with the other names
// loaded beside it.

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class JumpToScene : public fp::Behaviour {
  FP_OBJECT(JumpToScene, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<JumpToScene>& t);
  std::vector<std::string> m_Levels;

protected:
  void Start() override;
};

}  // namespace fp::game
