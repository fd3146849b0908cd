/*
 * Does the controller template's work that does not depend on its type: finding a usable camera,
 * and updating level records and the checkpoint. Starting a level marks its own record, while
 * finishing one also opens the next. Scene changes are passed on to LevelProgression.
 */
#include "game/level/LogicBaseBehaviour.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/flow/LevelProgression.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game::logic_detail {

namespace {
bool Usable(const fp::Camera* c) { return c && c->isActiveAndEnabled(); }
}  // namespace

// A cached camera that has been disabled or destroyed fails Usable() and starts a new search.
fp::Camera* FindCamera(fp::Ref<fp::Camera>& cache, const fp::Component* owner) {
  if (fp::Camera* c = cache.get(); Usable(c)) return c;
  fp::Camera* found = nullptr;
  if (fp::Camera* own = owner->GetComponent<fp::Camera>(); Usable(own)) found = own;
  else if (fp::Camera* c = fp::Camera::main(); Usable(c)) found = c;
  else if (fp::Camera* c = fp::Camera::current(); Usable(c)) found = c;
  else
    for (fp::Camera* c : fp::FindObjectsOfType<fp::Camera>())
      if (Usable(c)) {
        found = c;
        break;
      }
  // A null result is stored too, so the next call searches again and can find a camera enabled
  // later.
  cache = found;
  return found;
}

void StartLevel(const std::string& levelName) {
  LevelData* record = LevelDataHelper::GetLevelDataByName(levelName);
  record->SetPlayed(true);
  record->SetUnlocked(true);
  LevelDataHelper::SetCheckpoint(levelName);
}

void UnlockLevelAfter(const std::string& levelName) {
  // The finished level is marked complete: the menus count a package's progress
  // by its complete levels, and nothing else ever marks one.
  LevelDataHelper::GetLevelDataByName(levelName)->SetComplete(true);
  std::string next;
  if (PackageDataHelper::GetNextLevel(levelName, next)) {
    LevelDataHelper::GetLevelDataByName(next)->SetUnlocked(true);
    LevelDataHelper::SetCheckpoint(next);
  } else {
    // With no next level, a checkpoint left in place would still point at an earlier level.
    LevelDataHelper::ClearCheckpoint();
  }
  // Flushed last, so the completion, the unlock and the checkpoint change are all included.
  LevelDataHelper::Flush();
}

bool ChangeToNextLevel() { return LevelProgression::ChangeToNextLevel(); }

void ExitToCredits() { LevelProgression::ExitToCredits(); }

}  // namespace fp::game::logic_detail
