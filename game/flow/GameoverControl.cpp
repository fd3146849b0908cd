/*
 * Runs the game-over screen as a one-way gate: a looping flag is raised at start, and the first
 * accepted Continue lowers it and begins a delayed scene change. The flag lives in a shared
 * BoolVariable when one is assigned and in a private bool otherwise, and the gate goes through one
 * getter and one setter.
 */
#include "game/flow/GameoverControl.h"

#include "engine/assets/Reflect.h"
#include "game/Shell/BoolVariable.h"
#include "game/flow/Transition.h"
#include "game/progress/LevelDataHelper.h"

namespace fp::game {

void GameoverControl::Reflect(fp::TypeBuilder<GameoverControl>& t) {
  t.Field("m_KeepLooping", &GameoverControl::m_KeepLooping)
      .Field("m_Wait", &GameoverControl::m_Wait)
      .Field("m_NextLevel", &GameoverControl::m_NextLevel)
      .Operation("Continue", &GameoverControl::Continue);
}

// The shared variable wins over looping_ when present, so a change made to it elsewhere also
// decides whether Continue is accepted.
bool GameoverControl::KeepLooping() const {
  const BoolVariable* v = m_KeepLooping.get();
  return v ? v->Value() : looping_;
}

void GameoverControl::SetKeepLooping(bool value) {
  looping_ = value;
  if (BoolVariable* v = m_KeepLooping.get()) v->SetValue(value);
}

void GameoverControl::Start() {
  SetKeepLooping(true);
  LevelDataHelper::ClearCheckpoint();
}

void GameoverControl::Continue() {
  if (!KeepLooping()) return;
  // Lowered before the wait begins, so a second Continue during m_Wait returns early instead of
  // queuing another scene change.
  SetKeepLooping(false);
  StartCoroutine(Leave());
}

fp::Routine GameoverControl::Leave() {
  co_await fp::WaitForSeconds{m_Wait};
  Transition::ChangeTo(m_NextLevel);
}

}  // namespace fp::game
