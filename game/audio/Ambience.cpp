/*
 * Runs one looping source whose volume is driven by a single fade coroutine. BeginPlay and FadeOut
 * both stop the running fade before starting their own, so two fades never pull at the volume
 * together. The playing flag turns false when a fade-out begins, not when it ends, so the bed can
 * be started again while it is still dying away.
 */
#include "game/audio/Ambience.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace fp::game {

using fp::audio::AudioSource;

void Ambience::Reflect(fp::TypeBuilder<Ambience>& t) {
  t.Field("m_Clip", &Ambience::m_Clip)
      .Field("output", &Ambience::output)
      .Field("volume", &Ambience::volume)
      .Field("fadeInDuration", &Ambience::fadeInDuration)
      .Field("fadeOutDuration", &Ambience::fadeOutDuration);
}

namespace {
bool warnedMissing = false;
void ResetWarning() { warnedMissing = false; }
}  // namespace

Ambience* Ambience::Find() {
  static const bool tracked = (fp::StaticResets::Add(&ResetWarning), true);
  (void)tracked;
  try {
    return Instance();
  } catch (const fp::NullReferenceError& e) {
    // Once per context: every level start asks for the bed.
    if (!warnedMissing) Log::Warning("[WARN] [AUDIO] No ambience bed: {}", e.what());
    warnedMissing = true;
    return nullptr;
  }
}

void Ambience::OnInstanceLoad() {
  playing = false;
  // The child source is made once and kept; a repeated load reuses it.
  if (!source) {
    fp::GameObject* go = fp::GameObject::CreateChild("Bed", transform());
    auto* s = go->AddComponent<AudioSource>();
    s->loop = true;
    s->playOnAwake = false;
    s->spatialBlend = 0.0f;  // heard the same wherever the camera is
    source = s;
  }
}

void Ambience::BeginPlay() {
  Ambience* a = Find();
  if (!a || a->playing) return;
  AudioSource* s = a->source.get();
  if (!s || !a->m_Clip) return;
  a->playing = true;
  s->clip = a->m_Clip;
  s->outputAudioMixerGroup = a->output;
  // Silenced before Play(), so the clip is not heard at an earlier volume before the fade takes
  // hold.
  s->volume = 0.0f;
  s->Play();
  // A fade-out still running would otherwise reach its end and stop the bed just started.
  a->StopCoroutine(a->fade_);
  a->fade_ = a->StartCoroutine(a->Fade(0.0f, a->volume, a->fadeInDuration, false));
}

void Ambience::FadeOut() {
  Ambience* a = Find();
  if (!a || !a->playing) return;
  a->playing = false;
  AudioSource* s = a->source.get();
  a->StopCoroutine(a->fade_);
  // Starts from the present volume, so cutting a fade-in short causes no jump.
  a->fade_ = a->StartCoroutine(a->Fade(s ? s->volume : 0.0f, 0.0f, a->fadeOutDuration, true));
}

fp::Routine Ambience::Fade(float from, float to, float seconds, bool stopAtEnd) {
  const float start = fp::Time::realtimeSinceStartup();
  for (;;) {
    AudioSource* s = source.get();
    // The source is looked up again after each wait, as it may have gone in the meantime.
    if (!s) co_return;
    // Fading 0 to 1 over 3 seconds, t is 0.5 after 1.5 seconds and the volume 0.5. A duration of
    // zero or less gives t = 1 at once, which also avoids the division.
    const float t = seconds > 0 ? std::clamp((fp::Time::realtimeSinceStartup() - start) / seconds, 0.0f, 1.0f) : 1.0f;
    s->volume = from + (to - from) * t;
    if (t >= 1.0f) break;
    co_await fp::NextFrame{};
  }
  if (stopAtEnd)
    if (AudioSource* s = source.get()) s->Stop();
}

}  // namespace fp::game
