/*
 * Works out where to go from the active scene by looking up the package that holds it, then asks
 * the transition to change. ChangeToNextLevel returning false tells the caller that the package
 * has no further level, which is when ExitToCredits applies.
 */
#include "game/flow/LevelProgression.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/flow/EndMenu.h"
#include "game/flow/Transition.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game {

bool LevelProgression::ChangeToNextLevel() {
  fp::Log::Debug("[DEBUG] [NEXT] Next level");
  const std::string current = fp::SceneManager::GetActiveScene().name();
  const PackageData* pack = PackageDataHelper::GetPackageDataByLevel(current);
  if (!pack) {
    fp::Log::Warning("[WARN] [NEXT] \"{}\" belongs to no package: there is no next level to load", current);
    return true;
  }
  const int index = pack->FindLevelIndex(current);
  // With five scenes, index 3 gives 4 >= 5, false, so scene 4 loads; index 4 gives 5 >= 5 and
  // reports the end.
  if (index + 1 >= pack->sceneCount()) return false;
  Transition::ChangeTo(pack->GetScene(index + 1)->name, {});
  return true;
}

void LevelProgression::ExitToCredits(const std::string& creditsScene) {
  // Looked up before the change is requested, while the level is still the active scene. The
  // result is null when the scene belongs to no package.
  EndMenu::PlayedPack = PackageDataHelper::GetPackageDataByLevel(fp::SceneManager::GetActiveScene().name());
  fp::Time::SetTimeScale(1);
  Transition::ChangeTo(creditsScene, {});
}

}  // namespace fp::game
