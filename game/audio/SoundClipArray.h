#pragma once
// A SoundClip with alternatives: each play picks one of `sound` (if set) and
// the set entries of `others` uniformly at random and keeps the pick in
// `sound`, so the next pick's candidates start with it (the last pick is
// twice as likely next time: kept as authored behaviour).

#include "game/audio/SoundClip.h"

#include <vector>

namespace fp::game {

struct SoundClipArray : SoundClip {
  std::vector<fp::Ref<fp::audio::AudioClip>> others;

  static void Reflect(fp::StructBuilder<SoundClipArray>& s);

  std::vector<fp::audio::AudioClip*> Candidates() const;
  void PlayAtPoint(fp::Vector3 point) override;
  void PlayUsing(fp::audio::AudioSource* source, bool loop) override;

private:
  void Pick();
};

}  // namespace fp::game
