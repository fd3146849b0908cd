#pragma once
// The game's sound service (static): its two mixers, the three saved volumes
// (dB, in the preferences; the mixers' own levels are their ceilings), and
// fire-and-forget one-shots that make a short-lived emitter object.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace fp {
class Transform;
}
namespace fp::audio {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace fp::audio

namespace fp::game {

class Sonorize2D {
public:
  Sonorize2D() = delete;

  // Resource paths of the two mixers: one resource path names one file, and the
  // "Music" settings asset already holds "Resources/Music.json".
  static constexpr const char* kMasterMixerResource = "Mixers/Mixer";
  static constexpr const char* kMusicMixerResource = "Mixers/Music";

  static constexpr float mutedVolume = -80.0f;
  static constexpr const char* masterVolumeKey = "Sonorize2D.masterVolume";
  static constexpr const char* effectsVolumeKey = "Sonorize2D.effectsVolume";
  static constexpr const char* musicVolumeKey = "Sonorize2D.musicVolume";

  // Before the first scene: loads the mixers, finds the output groups.
  static void Init();
  // After the first scene has loaded: restores the volumes at the end of that frame.
  static void RestoreVolumesAtEndOfFrame();
  static void RestoreVolumes();

  static fp::audio::AudioSource* Play(const std::vector<fp::audio::AudioClip*>& audioClips, fp::Vector3 point,
                                      float volume = 1.0f, float delay = 0.0f,
                                      fp::audio::AudioMixerGroup mixer = {});
  static fp::audio::AudioSource* Play(fp::audio::AudioClip* audioClip, fp::Vector3 point, float volume = 1.0f,
                                      float delay = 0.0f, fp::audio::AudioMixerGroup mixer = {});
  static fp::audio::AudioSource* Play(fp::audio::AudioClip* audioClip, float volume);
  // Non-positional, suppressing repeats within a tenth of the clip's length (+25 ms).
  static fp::audio::AudioSource* Play(fp::audio::AudioClip* audioClip, fp::Vector2 position, float volume);

  static float masterVolume();
  static void setMasterVolume(float db);
  static float effectsVolume();
  static void setEffectsVolume(float db);
  static float musicVolume();
  static void setMusicVolume(float db);

  static float defaultMasterVolume, defaultEffectsVolume, defaultMusicVolume;
  static fp::Ref<fp::audio::AudioMixer> masterMixer, musicMixer;
  static fp::audio::AudioMixerGroup masterOutput, effectsOutput;

  static fp::Vector3 cameraPosition();

private:
  static float ReadVolume(fp::audio::AudioMixer* mixer, const char* parameter);
  static void WriteVolume(fp::audio::AudioMixer* mixer, const char* parameter, const char* key, float db);
  static fp::audio::AudioMixerGroup DefaultOutput();
  static void Reset();
  static std::unordered_map<const fp::audio::AudioClip*, float> soundTimeStamps;
  static fp::Ref<fp::Transform> _cameraTransform;
};

}  // namespace fp::game
