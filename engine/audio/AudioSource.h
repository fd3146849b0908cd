#pragma once
// Plays a clip into a mixer group. 2D (spatialBlend 0: the clip's own channels
// at `volume`) or 3D (spatialBlend 1: attenuated by the distance to the
// listener between minDistance and maxDistance, see AudioSystem::Rolloff, and
// panned by the listener's right-hand direction); values between blend the two.
// Volume, pitch, loop, output and position may change while it plays; they
// reach the mixer at the end of the frame.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::audio {

class AudioClip;

class AudioSource : public fp::Behaviour {
  FP_OBJECT(AudioSource, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<AudioSource>& t);

  fp::Ref<AudioClip> clip;
  AudioMixerGroup outputAudioMixerGroup;
  float volume = 1.0f;  // linear, 0..1
  float pitch = 1.0f;   // playback speed; 0 pauses
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: 2D, 1: 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  // Starts the clip from its beginning (stopping what this source played).
  void Play();
  // Starts after `seconds` of audio time.
  void PlayDelayed(float seconds);
  // Starts at the audio clock's time `dspTime` (AudioSystem::dspTime).
  void PlayScheduled(double dspTime);
  void Stop();
  // From Play until the clip ends or Stop; a delayed start counts as playing.
  bool isPlaying() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void StartVoice(double delay, double scheduled);
  uint32_t voice_ = 0;
};

}  // namespace fp::audio
