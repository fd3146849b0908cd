/*
 * Registers this component as the audio system's listener when enabled and withdraws it when
 * disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace fp::audio {

void AudioListener::OnEnable() { AudioSystem::Current().SetListener(this); }

void AudioListener::OnDisable() {
  if (AudioSystem* s = AudioSystem::CurrentOrNull()) s->ClearListener(this);
}

}  // namespace fp::audio
