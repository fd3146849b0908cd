/*
 * Draws a clip at random into the inherited sound field before each play, then leaves the playing
 * to SoundClip.
 */
#include "game/audio/SoundClipArray.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "game/util/Random.h"

namespace fp::game {

void SoundClipArray::Reflect(fp::StructBuilder<SoundClipArray>& s) {
  s.Field("sound", &SoundClipArray::sound)
      .Field("mixer", &SoundClipArray::mixer)
      .Field("delay", &SoundClipArray::delay)
      .Field("volume", &SoundClipArray::volume)
      .Field("use3d", &SoundClipArray::use3d)
      .Field("minDistance", &SoundClipArray::minDistance)
      .Field("maxDistance", &SoundClipArray::maxDistance)
      .Field("others", &SoundClipArray::others);
}

std::vector<fp::audio::AudioClip*> SoundClipArray::Candidates() const {
  std::vector<fp::audio::AudioClip*> out;
  if (auto* s = sound.get()) out.push_back(s);
  for (const auto& o : others)
    if (auto* c = o.get()) out.push_back(c);
  return out;
}

// With A in sound and B and C in others, each has one chance in three. Once B is drawn the
// candidates are B, B and C, and A comes back only if others lists it too. With no candidates,
// sound stays null and SoundClip plays nothing.
void SoundClipArray::Pick() {
  auto candidates = Candidates();
  if (candidates.empty()) return;
  sound = candidates[size_t(Random::Range(0, int(candidates.size())))];
}

void SoundClipArray::PlayAtPoint(fp::Vector3 point) {
  Pick();
  SoundClip::PlayAtPoint(point);
}

void SoundClipArray::PlayUsing(fp::audio::AudioSource* source, bool loop) {
  Pick();
  SoundClip::PlayUsing(source, loop);
}

}  // namespace fp::game
