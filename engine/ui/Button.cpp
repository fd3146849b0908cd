/*
 * Turns a left click or a submit into a press, which runs the authored calls first and the
 * run-time callbacks second.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Reflect.h"

namespace fp {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Copies: a callback may change the lists.
  ActionList calls = m_OnClick;
  // Copied before the first list runs, since those calls may already change this one.
  Action<> callbacks = clicked_;
  calls.Invoke();
  callbacks.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::Reflect(TypeBuilder<Button>& t) { t.Field("m_OnClick", &Button::m_OnClick).Operation("Press", &Button::Press); }

}  // namespace fp
