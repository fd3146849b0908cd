/*
 * Sets the referenced BoolVariable to false whenever the component is enabled, and does nothing
 * when none is assigned.
 */
#include "game/flow/GameCoverCleanup.h"

#include "engine/assets/Reflect.h"
#include "game/Shell/BoolVariable.h"

namespace fp::game {

void GameCoverCleanup::Reflect(fp::TypeBuilder<GameCoverCleanup>& t) {
  t.Field("m_IsIntroAnimation", &GameCoverCleanup::m_IsIntroAnimation);
}

void GameCoverCleanup::OnEnable() {
  if (BoolVariable* intro = m_IsIntroAnimation.get()) intro->SetValue(false);
}

}  // namespace fp::game
