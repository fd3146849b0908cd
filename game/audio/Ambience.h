#pragma once
// The ambience bed: one looping clip (wind and birds) under the music. The first
// level start begins it at once, so a level's opening seconds are not silent
// while the music waits out its first-time delay. A settings asset ("Ambience")
// with a carrier object that survives scene changes, so the bed runs on unbroken
// from level to level. Without the asset there is no bed and nothing fails.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Shell/RuntimeConfigurableSingletonBehavior.h"

namespace fp::audio {
class AudioClip;
class AudioSource;
}  // namespace fp::audio

namespace fp::game {

class Ambience : public RuntimeConfigurableSingletonBehavior<Ambience> {
  FP_OBJECT(Ambience, RuntimeConfigurableSingletonBehavior<Ambience>)
public:
  static void Reflect(fp::TypeBuilder<Ambience>& t);

  // Starts the bed, rising from silence to `volume` over `fadeInDuration`; while
  // it plays (or fades in) further calls do nothing.
  static void BeginPlay();
  // Fades the bed to silence over `fadeOutDuration` and stops it; a later
  // BeginPlay starts it again.
  static void FadeOut();

  fp::Ref<fp::audio::AudioClip> m_Clip;
  fp::audio::AudioMixerGroup output;
  float volume = 1.0f;           // linear, 0..1
  float fadeInDuration = 3.0f;   // seconds of real time
  float fadeOutDuration = 2.0f;  // seconds of real time

  bool playing = false;
  fp::Ref<fp::audio::AudioSource> source;

protected:
  void OnInstanceLoad() override;
  void OnStart() override {}
  void OnUpdate() override {}
  void OnApplicationQuit() override {}
  void OnApplicationPause(bool) override {}

private:
  // The instance, or null (with one warning) when the content has no bed.
  static Ambience* Find();
  fp::Routine Fade(float from, float to, float seconds, bool stopAtEnd);
  fp::Coroutine fade_;
};

}  // namespace fp::game
