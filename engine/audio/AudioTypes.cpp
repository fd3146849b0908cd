/*
 * Makes the audio classes known to the TypeRegistry, so that code working through the registry can
 * find them; call it before loading such types.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace fp::audio {

void RegisterAudioEngineTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.Register<AudioClip>();
  r.Register<AudioMixer>();
  r.Register<AudioSource>();
  r.Register<AudioListener>();
}

}  // namespace fp::audio
