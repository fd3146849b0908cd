#pragma once
// Clears the intro-animation flag when enabled (in scenes reached without the
// cover, so the level controller moves the checkpoint again).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class BoolVariable;

class GameCoverCleanup : public fp::Behaviour {
  FP_OBJECT(GameCoverCleanup, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<GameCoverCleanup>& t);
  fp::Ref<BoolVariable> m_IsIntroAnimation;

protected:
  void OnEnable() override;
};

}  // namespace fp::game
