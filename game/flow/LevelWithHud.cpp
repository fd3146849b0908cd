#include "game/flow/LevelWithHud.h"

#include "engine/core/Action.h"
#include "engine/core/SceneManager.h"
#include "game/flow/Transition.h"

#include <memory>

namespace fp::game {

void LevelWithHud::ChangeTo(const std::string& level) {
  using Hook = fp::Callback<fp::Scene, fp::LoadSceneMode>;
  // Callbacks made with one (target, key) pair compare equal, so the hook can
  // remove itself by its token; the event runs over a snapshot of its list, so
  // the running hook outlives its removal.
  auto token = std::make_shared<char>();
  constexpr uint64_t kKey = 1;
  fp::SceneManager::sceneLoaded().Add(Hook::Lambda(
      [token](fp::Scene, fp::LoadSceneMode) {
        fp::SceneManager::sceneLoaded().Remove(Hook::Lambda([](fp::Scene, fp::LoadSceneMode) {}, token.get(), kKey));
        AddHud();
      },
      token.get(), kKey));
  Transition::ChangeTo(level);
}

void LevelWithHud::AddHud() {
  if (!fp::SceneManager::IsInBuildList(kHudScene)) return;
  if (fp::SceneManager::GetSceneByName(kHudScene).isLoaded() || fp::SceneManager::IsLoadQueued(kHudScene)) return;
  fp::SceneManager::LoadScene(kHudScene, fp::LoadSceneMode::Additive);
}

}  // namespace fp::game
