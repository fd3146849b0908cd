#pragma once
// A handle on one snapshot of a mixer, as authored
//   {"mixer": {"asset": "Resources/Mixers/Music.json"}, "snapshot": "left"}

#include "engine/core/Ref.h"

#include <string>

namespace fp {
template <class S>
class StructBuilder;
}

namespace fp::audio {

class AudioMixer;

struct AudioMixerSnapshot {
  fp::Ref<AudioMixer> mixer;
  std::string snapshot;

  static void Reflect(fp::StructBuilder<AudioMixerSnapshot>& s);

  int index() const;
  explicit operator bool() const { return index() >= 0; }
  // Moves the mixer's group volumes to this snapshot's over `seconds` of real
  // time. False (nothing changes) when the handle is empty.
  bool TransitionTo(float seconds) const;
};

}  // namespace fp::audio
