/*
 * Runs a title page on two independent timers started together on enable: one triggers the
 * animation and the song, the other lifts the block on closing. Close only passes the request to
 * the page. Disabling cancels both timers and hands the song to a fade that runs outside this
 * object.
 */
#include "game/flow/TitleScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/audio/Sonorize2D.h"
#include "game/util/CoroutinesMananger.h"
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

// Both flags are set back before the routines start, so a title shown again blocks closing afresh
// and can be closed once more.
void TitleScreen::OnEnable() {
  wait = true;
  ignore = false;
  begin_ = StartCoroutine(Begin());
  acceptClose_ = StartCoroutine(AcceptClose());
}

namespace {
// Runs on the persistent routine runner: the title's object is on its way out.
// Sounds' sources are pooled: once the song is over its source may carry another
// sound, which is left alone (the source must still hold `clip`).
fp::Routine FadeOutAndStop(fp::Ref<fp::audio::AudioSource> source, fp::Ref<fp::audio::AudioClip> clip,
                           float seconds) {
  auto current = [&]() -> fp::audio::AudioSource* {
    fp::audio::AudioSource* s = source.get();
    // Looked up anew after every wait, because the source may have been destroyed or given another
    // clip in between.
    return s && s->clip.get() == clip.get() ? s : nullptr;
  };
  fp::audio::AudioSource* s = current();
  if (!s) co_return;
  const float from = s->volume;
  for (float t = 0; t < seconds; t += fp::Time::unscaledDeltaTime()) {
    if (!(s = current())) co_return;
    // Scales from the volume found at the start: with 0.8 and 0.6 seconds, 0.3 seconds in gives
    // 0.4.
    s->volume = from * (1.0f - t / seconds);
    co_await fp::NextFrame{};
  }
  if ((s = current())) s->Stop();
}
}  // namespace

void TitleScreen::OnDisable() {
  StopCoroutine(begin_);
  StopCoroutine(acceptClose_);
  // The routine takes its references by value, so resetting song afterwards does not affect the
  // fade.
  if (song.get()) CoroutinesMananger::Start(FadeOutAndStop(song, introSong, kSongFade));
  song.Reset();
}

fp::Routine TitleScreen::Begin() {
  co_await fp::WaitForSecondsRealtime{beginDelay};
  if (auto* animator = GetComponent<fp::Animator>()) animator->SetTrigger(beginTrigger);
  if (fp::audio::AudioClip* clip = introSong.get()) song = Sonorize2D::Play(clip, 1.0f);
}

fp::Routine TitleScreen::AcceptClose() {
  co_await fp::WaitForSecondsRealtime{closeDelay};
  wait = false;
}

void TitleScreen::Close() {
  if (wait || ignore) return;
  PageBehaviour* p = page.get();
  if (!p) return;
  // Set only once a page is found; a call without one leaves later calls open.
  ignore = true;
  p->SetCloseAction(CloseAction::Destroy);
  p->Close();
}

}  // namespace fp::game
