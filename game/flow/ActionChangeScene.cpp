/*
 * Changes scene through Transition, either at once or from the answer callback of a dialog. The
 * restart variant first writes the name of its own scene into m_Scene and then runs the same path,
 * so it keeps the confirm setting and the dialog texts.
 */
#include "game/flow/ActionChangeScene.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/Dialog/Dialog.h"
#include "game/flow/Transition.h"

#include <stdexcept>

namespace fp::game {

void ActionChangeScene::Reflect(fp::TypeBuilder<ActionChangeScene>& t) {
  t.Field("m_Scene", &ActionChangeScene::m_Scene)
      .Field("m_UseConfirmDialog", &ActionChangeScene::m_UseConfirmDialog)
      .Field("m_Title", &ActionChangeScene::m_Title)
      .Field("m_Question", &ActionChangeScene::m_Question)
      .Field("m_Yes", &ActionChangeScene::m_Yes)
      .Field("m_No", &ActionChangeScene::m_No)
      .Operation("ChangeScene", &ActionChangeScene::ChangeScene);
}

void ActionChangeScene::ChangeScene() {
  if (!m_UseConfirmDialog.Value()) {
    Transition::ChangeTo(m_Scene);
    return;
  }
  // The callback keeps its own copy of the name, so the answer does not depend on this component
  // or on a later change of m_Scene.
  const std::string scene = m_Scene;
  Dialog::OpenDialog([scene](bool yes) {
    if (yes) Transition::ChangeTo(scene);
  })
      .SetTitleText(m_Title.Value())
      .SetBodyText(m_Question.Value())
      .SetLeftText(m_Yes.Value())
      .SetRightText(m_No.Value());
}

void ActionRestartScene::Reflect(fp::TypeBuilder<ActionRestartScene>& t) {
  t.Field("Gameover", &ActionRestartScene::Gameover).Operation("ChangeScene", &ActionRestartScene::ChangeScene);
}

void ActionRestartScene::ChangeScene() {
  m_Scene = gameObject()->scene().name();
  ActionChangeScene::ChangeScene();
}

}  // namespace fp::game
