/*
 * Keeps the intro flag set while the cover is up and, on the one accepted click, either leaves for
 * the checkpoint or uncovers the level below. Awake sets the flag and restores a noted checkpoint,
 * which Play later reads to choose the path. Uncover clears the flag itself; on the other path
 * OnDestroy sees to it.
 */
#include "game/flow/GameCoverControl.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Shell/BoolVariable.h"
#include "game/flow/Transition.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageDataHelper.h"
#include "game/util/CoroutinesMananger.h"

#include <optional>
#include <utility>

namespace fp::game {

namespace {
// Per context: a note left by one run's intro is not read by a later context.
std::optional<std::string>& NotedCheckpoint() {
  static std::optional<std::string> noted;
  return noted;
}
void ForgetNote() { NotedCheckpoint().reset(); }
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add(&ForgetNote), true);

}  // namespace

void GameCoverControl::Reflect(fp::TypeBuilder<GameCoverControl>& t) {
  t.Field("m_IsIntroAnimation", &GameCoverControl::m_IsIntroAnimation)
      .Field("m_Animator", &GameCoverControl::m_Animator)
      .Field("m_Start", &GameCoverControl::m_Start)
      .Field("m_DelayToUnload", &GameCoverControl::m_DelayToUnload)
      .Operation("Play", &GameCoverControl::Play);
}

void GameCoverControl::NoteCheckpointBeforeCover(std::string checkpoint) { NotedCheckpoint() = std::move(checkpoint); }

void GameCoverControl::Awake() {
  m_StartId = fp::Animator::StringToHash(m_Start);
  if (BoolVariable* intro = m_IsIntroAnimation.get()) intro->SetValue(true);
  // The exchange empties the note as it is read, so it applies once. No note leaves the checkpoint
  // alone, whereas a note holding an empty string clears it.
  if (std::optional<std::string> noted = std::exchange(NotedCheckpoint(), std::nullopt)) {
    if (noted->empty())
      LevelDataHelper::ClearCheckpoint();
    else
      LevelDataHelper::SetCheckpoint(*noted);
  }
}

namespace {
// Takes the reference by value because the cover that passed it is gone when the routine resumes.
fp::Routine ClearNextFrame(fp::Ref<BoolVariable> flag) {
  co_await fp::NextFrame{};
  if (BoolVariable* f = flag.get()) f->SetValue(false);
}
}  // namespace

void GameCoverControl::OnDestroy() {
  // After Uncover the flag is already false and nothing is started. Otherwise the routine runs on
  // CoroutinesMananger, as this component is being destroyed and cannot carry it.
  if (BoolVariable* intro = m_IsIntroAnimation.get(); intro && intro->Value())
    CoroutinesMananger::Start(ClearNextFrame(m_IsIntroAnimation));
}

void GameCoverControl::OnPointerClick(fp::PointerEventData&) { Play(); }

void GameCoverControl::Play() {
  if (ignore) return;
  ignore = true;
  const std::string checkpoint = LevelDataHelper::GetCheckpoint().value_or("");
  const bool known = !checkpoint.empty() && fp::SceneManager::IsInBuildList(checkpoint);
  if (!checkpoint.empty() && !known)
    fp::Log::Warning("[Warn] [GameCoverControl] Checkpoint is empty or invalid, loading the frist level");
  // Global index 0 is the first level, already loaded beneath the cover, so it is uncovered
  // instead of loaded again.
  if (known && PackageDataHelper::GetLevelsGlobalIndex(checkpoint) != 0) {
    Transition::ChangeTo(checkpoint);
    return;
  }
  StartCoroutine(Uncover());
}

fp::Routine GameCoverControl::Uncover() {
  if (BoolVariable* intro = m_IsIntroAnimation.get()) intro->SetValue(false);
  if (fp::Animator* animator = m_Animator.get()) animator->SetTrigger(m_StartId);
  co_await fp::WaitForSecondsRealtime{m_DelayToUnload};
  fp::SceneManager::UnloadSceneAsync(gameObject()->scene());
}

}  // namespace fp::game
