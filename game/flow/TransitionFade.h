#pragma once
// The game's transition: a full-screen raw image whose alpha fades to opaque
// (covering) and back (uncovering), with a sound at the start of each fade. The
// fade sound plays through the AudioSource on the same object (added when the
// object has none).
//
// Fades run on unscaled time, so they go on while the game is paused; the start
// delay of the uncovering (0.2 s) is game time. Starting a fade replaces the one
// running: each scene load of a change restarts the uncovering from full cover.

#include "engine/core/Ref.h"
#include "game/flow/Transition.h"

#include <string>
#include <vector>

namespace fp {
class RawImage;
}
namespace fp::audio {
class AudioClip;
class AudioSource;
}  // namespace fp::audio

namespace fp::game {

class TransitionFade : public Transition {
  FP_OBJECT(TransitionFade, Transition)
public:
  // Seconds of game time between a scene load and the start of the uncovering.
  static constexpr float kUncoverDelay = 0.2f;

  fp::Ref<fp::RawImage> image;  // the cover; its colour's alpha is driven
  float duration = 2.0f;        // seconds of real time for a full 0 -> 1 or 1 -> 0 fade
  fp::Ref<fp::audio::AudioClip> fadeSound;
  float value = 0.0f;   // current alpha
  float target = 0.0f;  // alpha being approached
  bool closing = false; // covering (true) or uncovering
  std::vector<std::string> sceneNames;  // loaded once covered

  static void Reflect(fp::TypeBuilder<TransitionFade>& t);

protected:
  void Awake() override;
  void BeginTransitionTo(const std::vector<std::string>& names) override;
  void EndTransition() override;

private:
  void StartFade(float delay);
  fp::Routine Fade(float delay);
  void OnFinished();
  void PlayFadeSound();

  fp::Ref<fp::audio::AudioSource> audio_;
  fp::Coroutine fade_;
};

}  // namespace fp::game
