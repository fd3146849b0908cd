#include "game/flow/TitleScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/Sonorize2D.h"
#include "game/flow/PageBehaviour.h"

namespace fp::game {

void TitleScreen::Reflect(fp::TypeBuilder<TitleScreen>& t) {
  t.Field("page", &TitleScreen::page)
      .Field("beginDelay", &TitleScreen::beginDelay)
      .Field("beginTrigger", &TitleScreen::beginTrigger)
      .Field("closeDelay", &TitleScreen::closeDelay)
      .Field("introSong", &TitleScreen::introSong)
      .Operation("Close", &TitleScreen::Close);
}

void TitleScreen::Awake() {
  if (!page) page = GetComponent<PageBehaviour>();
  if (!page) fp::Log::Error("[ERROR] [TITLE] {}: a title screen needs a PageBehaviour on its object", gameObject()->name());
}

void TitleScreen::OnEnable() {
  wait = true;
  ignore = false;
  begin_ = StartCoroutine(Begin());
  acceptClose_ = StartCoroutine(AcceptClose());
}

void TitleScreen::OnDisable() {
  StopCoroutine(begin_);
  StopCoroutine(acceptClose_);
}

fp::Routine TitleScreen::Begin() {
  co_await fp::WaitForSecondsRealtime{beginDelay};
  if (auto* animator = GetComponent<fp::Animator>()) animator->SetTrigger(beginTrigger);
  if (fp::audio::AudioClip* song = introSong.get()) Sonorize2D::Play(song, 1.0f);
}

fp::Routine TitleScreen::AcceptClose() {
  co_await fp::WaitForSecondsRealtime{closeDelay};
  wait = false;
}

void TitleScreen::Close() {
  if (wait || ignore) return;
  PageBehaviour* p = page.get();
  if (!p) return;
  ignore = true;
  p->SetCloseAction(CloseAction::Destroy);
  p->Close();
}

}  // namespace fp::game
