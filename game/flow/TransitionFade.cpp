/*
 * Drives the cover's alpha with a single fade routine shared by both directions. BeginTransitionTo
 * and EndTransition set the start value, the goal and the direction, then StartFade replaces
 * whatever fade is running. When the goal is reached, OnFinished either hides the cover or starts
 * the stored scenes loading, and the scene-loaded hook of the base class leads back to
 * EndTransition.
 */
#include "game/flow/TransitionFade.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

#include <cmath>

namespace fp::game {

namespace {
float MoveTowards(float current, float goal, float maxDelta) {
  // Returns the goal itself when it is within reach, so there is no overshoot and the exact
  // comparison in Fade is certain to succeed.
  if (std::fabs(goal - current) <= maxDelta) return goal;
  return current + (goal > current ? maxDelta : -maxDelta);
}
}  // namespace

void TransitionFade::Reflect(fp::TypeBuilder<TransitionFade>& t) {
  t.Field("image", &TransitionFade::image)
      .Field("duration", &TransitionFade::duration)
      .Field("fadeSound", &TransitionFade::fadeSound)
      .Field("value", &TransitionFade::value)
      .Field("target", &TransitionFade::target)
      .Field("closing", &TransitionFade::closing)
      .Field("sceneNames", &TransitionFade::sceneNames);
}

void TransitionFade::Awake() {
  fp::Object::DontDestroyOnLoad(gameObject());
  fp::audio::AudioSource* source = GetComponent<fp::audio::AudioSource>();
  if (!source) source = gameObject()->AddComponent<fp::audio::AudioSource>();
  audio_ = source;
  if (fp::RawImage* cover = image.get()) {
    // Visibility is switched through the object's active state, so the component itself has to be
    // enabled.
    cover->SetEnabled(true);
    cover->gameObject()->SetActive(false);
  }
}

void TransitionFade::BeginTransitionTo(const std::vector<std::string>& names) {
  value = 0.0f;
  target = 1.0f;
  closing = true;
  if (fp::RawImage* cover = image.get()) cover->gameObject()->SetActive(true);
  sceneNames = names;
  StartFade(0.0f);
  PlayFadeSound();
}

void TransitionFade::EndTransition() {
  value = 1.0f;
  target = 0.0f;
  closing = false;
  StartFade(kUncoverDelay);
  PlayFadeSound();
}

void TransitionFade::StartFade(float delay) {
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(Fade(delay));
}

fp::Routine TransitionFade::Fade(float delay) {
  if (delay > 0.0f)
    co_await fp::WaitForSeconds{delay};
  else
    co_await fp::NextFrame{};
  // Only red, green and blue are kept from this; alpha comes from value.
  const fp::Color base = image ? image->color() : fp::Color{0, 0, 0, 1};
  for (;;) {
    // A zero duration fades in one frame.
    const float step = duration > 0.0f ? fp::Time::unscaledDeltaTime() / duration : 1.0f;
    // With a duration of 2, a frame of 0.02 seconds moves alpha by 0.01, so a full fade takes
    // about 100 frames.
    value = MoveTowards(value, target, step);
    if (fp::RawImage* cover = image.get()) cover->SetColor({base.r, base.g, base.b, value});
    if (value == target) {
      // Dropped before OnFinished, so a later StartFade does not try to stop a routine that has
      // ended.
      fade_ = {};
      OnFinished();
      co_return;
    }
    co_await fp::NextFrame{};
  }
}

void TransitionFade::OnFinished() {
  if (!closing) {
    if (fp::RawImage* cover = image.get()) cover->gameObject()->SetActive(false);
    return;
  }
  if (reload) {
    // Cleared first, so the next change loads normally.
    reload = false;
    StartCoroutine(ReloadScenes(sceneNames));
    return;
  }
  // Not awaited: the scene-loaded hook starts the uncovering.
  for (size_t i = 0; i < sceneNames.size(); ++i)
    fp::SceneManager::LoadSceneAsync(sceneNames[i], i == 0 ? fp::LoadSceneMode::Single : fp::LoadSceneMode::Additive);
}

void TransitionFade::PlayFadeSound() {
  fp::audio::AudioClip* clip = fadeSound.get();
  fp::audio::AudioSource* source = audio_.get();
  if (!clip || !source) return;
  source->clip = clip;
  source->Play();
}

}  // namespace fp::game
