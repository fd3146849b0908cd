/*
 * Turns a key or button going down into a single call of Invoke. Update polls the game's input,
 * tries the sources in a fixed order and stops at the first match.
 */
#include "game/uiinput/InvokeEventsOnInput.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCodeCodec.h"
#include "engine/ui/Button.h"
#include "game/flow/Input.h"

namespace fp::game {

void InvokeEventsOnInput::Reflect(fp::TypeBuilder<InvokeEventsOnInput>& t) {
  t.Field("m_Button", &InvokeEventsOnInput::m_Button)
      .Field("m_AnyKey", &InvokeEventsOnInput::m_AnyKey)
      .Field("m_Keys", &InvokeEventsOnInput::m_Keys)
      .Field("m_Buttons", &InvokeEventsOnInput::m_Buttons)
      .Field("m_CustomEvents", &InvokeEventsOnInput::m_CustomEvents)
      .Operation("Invoke", &InvokeEventsOnInput::Invoke);
}

void InvokeEventsOnInput::Awake() {
  if (!m_Keys.empty())
    fp::Log::Warning("You are using the obsolete Keys property that will soon be removed, use instead Buttons");
}

void InvokeEventsOnInput::Reset() { m_Button = GetComponent<fp::Button>(); }

void InvokeEventsOnInput::Invoke() {
  // The button comes first; the custom events run after it, and also when no button is set.
  if (fp::Button* button = m_Button.get()) button->Press();
  m_CustomEvents.Invoke();
}

void InvokeEventsOnInput::Update() {
  using GameInput = fp::game::Input;
  if (!GameInput::enableInput()) return;
  // Returns even when nothing went down, so the two lists are not consulted while this is set.
  if (m_AnyKey) {
    if (GameInput::anyKeyDown()) Invoke();
    return;
  }
  for (fp::KeyCode k : m_Keys)
    if (GameInput::GetKeyDown(k)) {
      Invoke();
      // Leaving at once keeps a second match from invoking again, and the loop does not go on over
      // a list that a handler may have changed.
      return;
    }
  for (const std::string& b : m_Buttons)
    if (GameInput::GetButtonDown(b)) {
      Invoke();
      return;
    }
}

}  // namespace fp::game
