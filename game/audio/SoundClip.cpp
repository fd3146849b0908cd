/*
 * Puts a clip's settings on an AudioSource and starts it, either on a new object destroyed after
 * the sound or on a source the caller supplies. Both ways end in Configure, which starts playback
 * itself, so loop has to be set before it.
 */
#include "game/audio/SoundClip.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace fp::game {

void SoundClip::Reflect(fp::StructBuilder<SoundClip>& s) {
  s.Field("sound", &SoundClip::sound)
      .Field("mixer", &SoundClip::mixer)
      .Field("delay", &SoundClip::delay)
      .Field("volume", &SoundClip::volume)
      .Field("use3d", &SoundClip::use3d)
      .Field("minDistance", &SoundClip::minDistance)
      .Field("maxDistance", &SoundClip::maxDistance);
}

void SoundClip::Configure(fp::audio::AudioSource& source) const {
  source.clip = sound;
  source.outputAudioMixerGroup = mixer;
  source.volume = volume;
  // Without use3d the source keeps its own blend and distances, which matters for a source given
  // to PlayUsing.
  if (use3d) {
    source.spatialBlend = 1.0f;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
  }
  if (delay > 0)
    source.PlayDelayed(delay);
  else
    source.Play();
}

void SoundClip::PlayAtPoint(fp::Vector3 point) {
  fp::audio::AudioClip* clip = sound.get();
  if (!clip) return;
  fp::GameObject* go = fp::GameObject::Create(clip->name());
  go->transform()->SetPosition(point);
  auto* source = go->AddComponent<fp::audio::AudioSource>();
  source->loop = false;
  Configure(*source);
  fp::Object::Destroy(go, clip->length() + delay + 0.2f);
}

void SoundClip::PlayUsing(fp::audio::AudioSource* source, bool loop) {
  // Returns before touching the source, so its settings stay as they were.
  if (!sound || !source) return;
  source->loop = loop;
  Configure(*source);
}

}  // namespace fp::game
