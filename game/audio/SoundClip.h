#pragma once
// A configured clip embedded in components and sound assets: the clip, its
// output group, delay, volume and 3D settings. PlayAtPoint makes a one-shot
// emitter object; PlayUsing plays through a given source.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fp {
template <class S>
class StructBuilder;
}
namespace fp::audio {
class AudioClip;
class AudioSource;
}  // namespace fp::audio

namespace fp::game {

struct SoundClip {
  fp::Ref<fp::audio::AudioClip> sound;
  fp::audio::AudioMixerGroup mixer;
  float delay = 0.0f;   // seconds
  float volume = 1.0f;  // 0..1
  bool use3d = false;
  static constexpr float kDefaultMinDistance = 6.0f, kDefaultMaxDistance = 15.0f;
  float minDistance = kDefaultMinDistance;
  float maxDistance = kDefaultMaxDistance;

  static void Reflect(fp::StructBuilder<SoundClip>& s);
  virtual ~SoundClip() = default;

  virtual void PlayAtPoint(fp::Vector3 point);
  virtual void PlayUsing(fp::audio::AudioSource* source, bool loop);

protected:
  void Configure(fp::audio::AudioSource& source) const;
};

}  // namespace fp::game
