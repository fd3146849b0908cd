/*
 * Plays a source's clip as a voice of the audio system and remembers only the voice's id, with 0
 * meaning none. Play, PlayDelayed and PlayScheduled all go through StartVoice, which ends the
 * previous voice before asking for a new one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace fp::audio {

void AudioSource::Reflect(fp::TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("output", &AudioSource::outputAudioMixerGroup)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("PlayDelayed", &AudioSource::PlayDelayed);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Play() { StartVoice(0.0, -1.0); }
void AudioSource::PlayDelayed(float seconds) { StartVoice(seconds > 0 ? seconds : 0.0, -1.0); }
// The other two starts pass -1 for "not scheduled", so a negative time is raised to 0 here to stay
// distinct from it.
void AudioSource::PlayScheduled(double dspTime) { StartVoice(0.0, dspTime < 0 ? 0.0 : dspTime); }

void AudioSource::StartVoice(double delay, double scheduled) {
  // Runs before the clip is checked, so playing a missing or unloaded clip still ends the previous
  // sound.
  Stop();
  AudioClip* c = clip.get();
  if (!c || !c->loaded()) return;
  voice_ = AudioSystem::Current().StartVoice(*this, delay, scheduled);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (AudioSystem* s = AudioSystem::CurrentOrNull()) s->StopVoice(voice_);
  // Forgetting the id lets a later Stop, as from OnDestroy after OnDisable, return early.
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0) return false;
  AudioSystem* s = AudioSystem::CurrentOrNull();
  return s && s->IsVoiceActive(voice_);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace fp::audio
