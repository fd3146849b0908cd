#include "game/flow/GameCoverControl.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Shell/BoolVariable.h"
#include "game/flow/Transition.h"
#include "game/progress/LevelDataHelper.h"
#include "game/util/CoroutinesMananger.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game {

void GameCoverControl::Reflect(fp::TypeBuilder<GameCoverControl>& t) {
  t.Field("m_IsIntroAnimation", &GameCoverControl::m_IsIntroAnimation)
      .Field("m_Animator", &GameCoverControl::m_Animator)
      .Field("m_Start", &GameCoverControl::m_Start)
      .Field("m_DelayToUnload", &GameCoverControl::m_DelayToUnload)
      .Operation("Play", &GameCoverControl::Play);
}

void GameCoverControl::Awake() {
  m_StartId = fp::Animator::StringToHash(m_Start);
  if (BoolVariable* intro = m_IsIntroAnimation.get()) intro->SetValue(true);
}

namespace {
fp::Routine ClearNextFrame(fp::Ref<BoolVariable> flag) {
  co_await fp::NextFrame{};
  if (BoolVariable* f = flag.get()) f->SetValue(false);
}
}  // namespace

void GameCoverControl::OnDestroy() {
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
