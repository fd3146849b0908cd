#pragma once
// A handle on one group of a mixer: the mixer and the group's name, as authored
//   {"mixer": {"asset": "Resources/Mixers/Mixer.json"}, "group": "Effects"}
// Empty (false) when the mixer is absent or has no group of that name.

#include "engine/core/Ref.h"

#include <string>

namespace fp {
template <class S>
class StructBuilder;
}

namespace fp::audio {

class AudioMixer;

struct AudioMixerGroup {
  fp::Ref<AudioMixer> mixer;
  std::string group;

  static void Reflect(fp::StructBuilder<AudioMixerGroup>& s);

  AudioMixerGroup() = default;
  AudioMixerGroup(AudioMixer* m, std::string name);
  // Index of the group in its mixer, or -1.
  int index() const;
  const std::string& name() const { return group; }
  AudioMixer* audioMixer() const;
  explicit operator bool() const { return index() >= 0; }
  friend bool operator==(const AudioMixerGroup& a, const AudioMixerGroup& b);
};

}  // namespace fp::audio
