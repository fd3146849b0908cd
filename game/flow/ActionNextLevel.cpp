/*
 * Leaves a level for the next one, or for the credits scene when ChangeToNextLevel returns false.
 */
#include "game/flow/ActionNextLevel.h"

#include "engine/assets/Reflect.h"
#include "game/flow/LevelProgression.h"

namespace fp::game {

void ActionNextLevel::Reflect(fp::TypeBuilder<ActionNextLevel>& t) {
  t.Field("CreditsScene", &ActionNextLevel::CreditsScene)
      .Operation("Next", &ActionNextLevel::Next)
      .Operation("ExitToCredits", &ActionNextLevel::ExitToCredits);
}

void ActionNextLevel::Next() {
  // Keeps a second press from asking for another change; a direct call of ExitToCredits does not
  // pass this check.
  if (ignore) return;
  ignore = true;
  if (!LevelProgression::ChangeToNextLevel()) ExitToCredits();
}

void ActionNextLevel::ExitToCredits() { LevelProgression::ExitToCredits(CreditsScene); }

}  // namespace fp::game
