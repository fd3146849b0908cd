/*
 * Drives a panel that toggles open and shut and closes itself after a timeout. The open flag is
 * the logical state, pushed to the animator through Show, while waiting tells whether the stored
 * coroutine is still pending and may be stopped.
 */
#include "game/flow/Hud.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

namespace fp::game {

void Hud::Reflect(fp::TypeBuilder<Hud>& t) {
  t.Field("m_Target", &Hud::m_Target)
      .Field("m_Animator", &Hud::m_Animator)
      .Field("m_OpenBool", &Hud::m_OpenBool)
      .Field("m_StayOpenDuration", &Hud::m_StayOpenDuration)
      .Operation("Open", &Hud::Open)
      .Operation("Close", &Hud::Close)
      .Operation("RestartTimeout", &Hud::RestartTimeout);
}

void Hud::Show(bool value) {
  if (fp::Animator* animator = m_Animator.get()) animator->SetBool(m_OpenBool, value);
}

void Hud::Start() {
  if (fp::GameObject* target = m_Target.get()) target->SetActive(true);
  Show(false);
}

void Hud::Open() {
  // Toggling shut leaves the timeout running; it then merely closes a closed panel. Reopening goes
  // through RestartTimeout, which stops that old wait, so it can't cut the new opening short.
  open = !open;
  if (open) RestartTimeout();
  Show(open);
}

void Hud::RestartTimeout() {
  if (waiting) StopCoroutine(timeout);
  waiting = true;
  timeout = StartCoroutine(Timeout());
}

fp::Routine Hud::Timeout() {
  co_await fp::WaitForSeconds{m_StayOpenDuration};
  open = false;
  Show(false);
  // Marks the handle as finished, so a later RestartTimeout doesn't try to stop a routine that has
  // already run out.
  waiting = false;
}

void Hud::Close() {
  if (open && waiting) {
    StopCoroutine(timeout);
    waiting = false;
  }
  open = false;
  Show(false);
}

}  // namespace fp::game
