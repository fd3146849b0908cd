/*
 * Loads the two mixers, restores and stores the three volumes, and starts one-shot sounds on
 * temporary objects whose destruction is scheduled as they are made. Init must come first, since
 * the volumes and the default output are taken from the mixers it loads. RestoreVolumes then reads
 * the mixers' levels as ceilings and applies the saved values beneath them. A sound goes to the
 * effects group, or the master group without one, unless a caller of the overloads with a mixer
 * argument passes its own.
 */
#include "game/audio/Sonorize2D.h"
#include "game/audio/SoundClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/progress/PlayerPrefs.h"
#include "game/util/CoroutinesMananger.h"
#include "game/util/Random.h"

#include <algorithm>

namespace fp::game {

using fp::audio::AudioClip;
using fp::audio::AudioMixer;
using fp::audio::AudioMixerGroup;
using fp::audio::AudioSource;

float Sonorize2D::defaultMasterVolume = 0, Sonorize2D::defaultEffectsVolume = 0, Sonorize2D::defaultMusicVolume = 0;
fp::Ref<AudioMixer> Sonorize2D::masterMixer, Sonorize2D::musicMixer;
AudioMixerGroup Sonorize2D::masterOutput, Sonorize2D::effectsOutput;
// Holds, for each clip, the real time until which the Vector2 overload of Play refuses it, not the
// time it last played. The other overloads neither read nor write it.
std::unordered_map<const AudioClip*, float> Sonorize2D::soundTimeStamps;
fp::Ref<fp::Transform> Sonorize2D::_cameraTransform;

void Sonorize2D::Reset() {
  defaultMasterVolume = defaultEffectsVolume = defaultMusicVolume = 0;
  masterMixer.Reset();
  musicMixer.Reset();
  masterOutput = effectsOutput = {};
  soundTimeStamps.clear();
  _cameraTransform.Reset();
}

void Sonorize2D::Init() {
  static const bool tracked = (fp::StaticResets::Add(&Reset), true);
  (void)tracked;
  soundTimeStamps.clear();
  masterMixer = fp::Resources::Load<AudioMixer>(kMasterMixerResource);
  musicMixer = fp::Resources::Load<AudioMixer>(kMusicMixerResource);
  if (!masterMixer) Log::Warning("[WARN] [AUDIO] Mixer \"Resources/{}\" not found", kMasterMixerResource);
  if (!musicMixer) Log::Warning("[WARN] [AUDIO] Mixer \"Resources/{}\" not found", kMusicMixerResource);
  // Cleared first, so a missing mixer or group leaves its output empty instead of keeping one from
  // an earlier Init.
  masterOutput = effectsOutput = {};
  if (AudioMixer* m = masterMixer.get()) {
    auto masters = m->FindMatchingGroups("Master");
    if (!masters.empty()) masterOutput = masters.front();
    auto effects = m->FindMatchingGroups("Effects");
    if (!effects.empty()) effectsOutput = effects.front();
  }
}

namespace {
fp::Routine RestoreRoutine() {
  co_await fp::WaitForEndOfFrame{};
  Sonorize2D::RestoreVolumes();
}
}  // namespace

void Sonorize2D::RestoreVolumesAtEndOfFrame() { CoroutinesMananger::Start(RestoreRoutine()); }

// Each mixer's present level becomes the default and the ceiling, so this has to run while the
// mixers still hold their own levels; after a volume was lowered, the lowered level would become
// the ceiling. With a mixer at -5 dB, a saved 0 becomes -5 and a saved -20 stays -20. With nothing
// saved, the present level is kept and written to the preferences.
void Sonorize2D::RestoreVolumes() {
  struct Entry {
    AudioMixer* mixer;
    const char* parameter;
    const char* key;
    float* defaultValue;
  };
  const Entry entries[] = {
      {masterMixer.get(), "Master.Volume", masterVolumeKey, &defaultMasterVolume},
      {masterMixer.get(), "Effects.Volume", effectsVolumeKey, &defaultEffectsVolume},
      {musicMixer.get(), "Music.Volume", musicVolumeKey, &defaultMusicVolume},
  };
  for (const Entry& e : entries) {
    float current = 0;
    // A missing mixer or parameter leaves that volume (and its saved value) alone.
    if (!e.mixer || !e.mixer->GetFloat(e.parameter, current)) {
      Log::Warning("[WARN] [AUDIO] No exposed parameter \"{}\" to restore \"{}\" into", e.parameter, e.key);
      continue;
    }
    *e.defaultValue = current;
    float saved = PlayerPrefs::GetFloat(e.key, current);
    WriteVolume(e.mixer, e.parameter, e.key, std::min(saved, current));
  }
}

// A level that can't be read comes back as mutedVolume, so callers can't tell a missing mixer from
// a muted one except by the log.
float Sonorize2D::ReadVolume(AudioMixer* mixer, const char* parameter) {
  float value = mutedVolume;
  if (!mixer || !mixer->GetFloat(parameter, value)) {
    Log::Warning("[WARN] [AUDIO] No exposed parameter \"{}\" to read", parameter);
    return mutedVolume;
  }
  return value;
}

// The preference is written before the mixer is tried, so a chosen volume is kept even when there
// is nothing to apply it to. The value is not clamped here; RestoreVolumes applies the ceiling.
void Sonorize2D::WriteVolume(AudioMixer* mixer, const char* parameter, const char* key, float db) {
  PlayerPrefs::SetFloat(key, db);
  if (!mixer || !mixer->SetFloat(parameter, db))
    Log::Warning("[WARN] [AUDIO] No exposed parameter \"{}\" to set", parameter);
}

float Sonorize2D::masterVolume() { return ReadVolume(masterMixer.get(), "Master.Volume"); }
void Sonorize2D::setMasterVolume(float db) { WriteVolume(masterMixer.get(), "Master.Volume", masterVolumeKey, db); }
float Sonorize2D::effectsVolume() { return ReadVolume(masterMixer.get(), "Effects.Volume"); }
void Sonorize2D::setEffectsVolume(float db) {
  WriteVolume(masterMixer.get(), "Effects.Volume", effectsVolumeKey, db);
}
float Sonorize2D::musicVolume() { return ReadVolume(musicMixer.get(), "Music.Volume"); }
void Sonorize2D::setMusicVolume(float db) { WriteVolume(musicMixer.get(), "Music.Volume", musicVolumeKey, db); }

fp::Vector3 Sonorize2D::cameraPosition() {
  // The tag search runs only while the cached ref is empty.
  if (!_cameraTransform)
    if (fp::GameObject* cam = fp::GameObject::FindWithTag("MainCamera")) _cameraTransform = cam->transform();
  fp::Transform* t = _cameraTransform.get();
  return t ? t->position() : fp::Vector3(0);  // no camera: the origin
}

AudioMixerGroup Sonorize2D::DefaultOutput() { return effectsOutput ? effectsOutput : masterOutput; }

// Returns null for an empty list, and also when the drawn entry is null, because the single-clip
// overload checks it.
AudioSource* Sonorize2D::Play(const std::vector<AudioClip*>& audioClips, fp::Vector3 point, float volume, float delay,
                              AudioMixerGroup mixer) {
  if (audioClips.empty()) return nullptr;
  return Play(audioClips[size_t(Random::Range(0, int(audioClips.size())))], point, volume, delay, std::move(mixer));
}

AudioSource* Sonorize2D::Play(AudioClip* audioClip, fp::Vector3 point, float volume, float delay,
                              AudioMixerGroup mixer) {
  if (!audioClip) return nullptr;
  if (!mixer) mixer = DefaultOutput();
  // At debug level the log tells when each effect starts, to find it in a capture.
  Log::Debug("[DEBUG] [AUDIO] Play \"{}\" at {:.3f} s", audioClip->name(), fp::Time::realtimeSinceStartup() + delay);
  fp::GameObject* go = fp::GameObject::Create(audioClip->name());
  go->transform()->SetPosition(point);
  auto* source = go->AddComponent<AudioSource>();
  source->spatialBlend = 1.0f;
  // The listener rides the level camera, 12 to 20 m from the action: with the
  // engine's 1 m reference distance every world sound would arrive some 25 dB
  // under its authored level. The authored 3D range of a sound clip fits the
  // game's scale (full volume within 6 m, no further fading past 15 m).
  source->minDistance = SoundClip::kDefaultMinDistance;
  source->maxDistance = SoundClip::kDefaultMaxDistance;
  source->loop = false;
  source->clip = audioClip;
  source->outputAudioMixerGroup = mixer;
  source->volume = volume;
  if (delay > 0)
    source->PlayDelayed(delay);
  else
    source->Play();
  // The lifetime counts from now, so it must include the delay or the end of the sound would be
  // cut off: a 1.5 s clip delayed by 0.5 s keeps its object for 2.2 s.
  fp::Object::Destroy(go, audioClip->length() + delay + 0.2f);
  return source;
}

// The camera position is read once, so the emitter stays there when the camera moves on. The empty
// group selects the default output.
AudioSource* Sonorize2D::Play(AudioClip* audioClip, float volume) {
  return Play(audioClip, cameraPosition(), volume, 0.0f, {});
}

AudioSource* Sonorize2D::Play(AudioClip* audioClip, fp::Vector2 position, float volume) {
  if (!audioClip) {
    Log::Warning("[WARN] [AUDIO] No clip to play");
    return nullptr;
  }
  const float now = fp::Time::realtimeSinceStartup();
  auto it = soundTimeStamps.find(audioClip);
  // A refused repeat returns null just as a missing clip does, so callers must check the result.
  if (it != soundTimeStamps.end() && it->second > now) {
    Log::Info("Supressing sound \"{}\"", audioClip->name());
    return nullptr;
  }
  fp::GameObject* go = fp::GameObject::Create(audioClip->name());
  go->SetHideFlags(fp::HideFlags::HideAndDontSave);
  fp::Object::DontDestroyOnLoad(go);
  go->transform()->SetPosition({position.x, position.y, 0.0f});
  auto* source = go->AddComponent<AudioSource>();
  source->loop = false;
  source->clip = audioClip;
  source->spatialBlend = 0.0f;
  source->outputAudioMixerGroup = DefaultOutput();
  source->volume = volume;
  source->Play();
  const float life = audioClip->length() + 0.25f;
  fp::Object::Destroy(go, life);
  // A 2 s clip lives 2.25 s and is refused for the next 0.225 s. Refused calls don't extend the
  // time, so a sound requested every frame still repeats.
  soundTimeStamps[audioClip] = now + life * 0.1f;
  return source;
}

}  // namespace fp::game
