/*
 * Sets up one button that either resumes a saved level or starts from the first one. Start settles
 * the target level, hooks up the click and picks the label; Continue then only reads the stored
 * target and ignores repeated calls.
 */
#include "game/flow/ContinueScript.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelWithHud.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageDataHelper.h"

namespace fp::game {

void ContinueScript::Reflect(fp::TypeBuilder<ContinueScript>& t) {
  t.Field("m_StartString", &ContinueScript::m_StartString)
      .Field("m_ContinueString", &ContinueScript::m_ContinueString)
      .Field("m_Button", &ContinueScript::m_Button)
      .Field("m_Label", &ContinueScript::m_Label)
      .Operation("Continue", &ContinueScript::Continue);
}

void ContinueScript::Start() {
  const std::string saved = LevelDataHelper::GetCheckpoint().value_or("");
  have = !saved.empty() && PackageDataHelper::GetPackageDataByLevel(saved) != nullptr;
  if (have) {
    checkpoint = saved;
  } else {
    const GameSceneAsset* first = PackageDataHelper::GetFristLevel();
    // Without a first level the target stays empty and Continue does nothing, while the label
    // still shows the start text.
    checkpoint = first ? first->name : std::string();
  }
  if (fp::Button* button = m_Button.get()) {
    // The handler looks the component up through a ref, so a click after it is gone does nothing.
    fp::Ref<ContinueScript> self = this;
    button->clicked().Add(fp::Callback<>::Lambda([self] {
      if (ContinueScript* s = self.get()) s->Continue();
    }));
  }
  if (fp::Text* label = m_Label.get()) label->SetText(have ? m_ContinueString.Value() : m_StartString.Value());
}

void ContinueScript::Continue() {
  if (ignore || checkpoint.empty()) return;
  ignore = true;
  LevelWithHud::ChangeTo(checkpoint);
}

}  // namespace fp::game
