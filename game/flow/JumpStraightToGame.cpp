/*
 * Picks a level as soon as the object starts and hands its name to the transition, preferring the
 * stored checkpoint over the first level.
 */
#include "game/flow/JumpStraightToGame.h"

#include "engine/core/SceneManager.h"
#include "game/flow/Transition.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game {

void JumpStraightToGame::Start() {
  const std::string checkpoint = LevelDataHelper::GetCheckpoint().value_or("");
  if (!checkpoint.empty() && fp::SceneManager::IsInBuildList(checkpoint) &&
      PackageDataHelper::GetPackageDataByLevel(checkpoint)) {
    Transition::ChangeTo(checkpoint);
    return;
  }
  // Reached when the checkpoint fails one of the three tests; with no first level either, the
  // current scene simply stays.
  if (const GameSceneAsset* first = PackageDataHelper::GetFristLevel()) Transition::ChangeTo(first->name);
}

}  // namespace fp::game
