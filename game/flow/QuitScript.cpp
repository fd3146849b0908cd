/*
 * Ends the game on the button's click or the authored "Quit" call, at once or after a question.
 * When it asks, Quit returns after setting up the dialog, and the answer arrives through a
 * callback that holds its own reference to the button and needs nothing else from this component.
 */
#include "game/flow/QuitScript.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Dialog/Dialog.h"

#include <exception>

namespace fp::game {

void QuitScript::Reflect(fp::TypeBuilder<QuitScript>& t) {
  t.Field("m_Button", &QuitScript::m_Button)
      .Field("confirm", &QuitScript::confirm)
      .Field("m_Tile", &QuitScript::m_Tile)
      .Field("m_Message", &QuitScript::m_Message)
      .Field("m_Yes", &QuitScript::m_Yes)
      .Field("m_Cancel", &QuitScript::m_Cancel)
      .Operation("Quit", &QuitScript::Quit);
}

void QuitScript::Awake() {
  if (fp::Button* button = m_Button.get()) {
    // The callback holds a reference instead of a bare this, so a click that comes after this
    // component is gone finds null and does nothing.
    fp::Ref<QuitScript> self = this;
    button->clicked().Add(fp::Callback<>::Lambda([self] {
      if (QuitScript* q = self.get()) q->Quit();
    }));
  }
}

void QuitScript::Quit() {
  if (!confirm) {
    fp::Application::Quit();
    return;
  }
  fp::Ref<fp::Button> button = m_Button;
  try {
    Dialog::OpenDialog([button](bool yes) {
      if (yes) {
        fp::Application::Quit();
        return;
      }
      // Restoring the selection gives keyboard or gamepad navigation a place to go on from; it is
      // skipped if the button or the event system no longer exists.
      if (fp::EventSystem* events = fp::EventSystem::current(); events && button)
        events->SetSelectedGameObject(button->gameObject());
    })
        .SetTitleText(m_Tile.Value())
        .SwapButtonsOrder()
        .SetBodyText(m_Message.Value())
        .SetLeftText(m_Yes.Value())
        .SetRightText(m_Cancel.Value());
  } catch (const std::exception& e) {
    // A dialog is already open (or its template is missing): the quit button asks nothing.
    fp::Log::Debug("[DEBUG] [QUIT] The quit question was not asked: {}", e.what());
  }
}

}  // namespace fp::game
