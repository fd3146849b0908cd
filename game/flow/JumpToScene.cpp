/*
 * Turns a configured list of scene names into one transition request when the object starts.
 */
#include "game/flow/JumpToScene.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/Transition.h"

namespace fp::game {

void JumpToScene::Reflect(fp::TypeBuilder<JumpToScene>& t) { t.Field("m_Levels", &JumpToScene::m_Levels); }

void JumpToScene::Start() {
  if (m_Levels.empty()) {
    fp::Log::Warning("[WARN] [JumpToScene] \"{}\" names no scene to jump to", gameObject()->name());
    return;
  }
  // The early return guarantees a first element, so begin() + 1 is valid. For A, B, C this passes
  // A and {B, C}; a single name gives an empty second list.
  Transition::ChangeTo(m_Levels.front(), std::vector<std::string>(m_Levels.begin() + 1, m_Levels.end()));
}

}  // namespace fp::game
