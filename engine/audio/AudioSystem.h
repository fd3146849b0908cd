#pragma once
// The audio service: owns the mixer core, feeds it once a frame (voices of the
// playing AudioSources with their 2D/3D gains, and every mixer's group gains),
// and drives it from SDL's audio callback, or, with no device, renders on the
// main thread into a buffer, paced by the context's clock (so a run on the
// virtual clock renders exactly the time that passed). Either way, what is
// mixed can also go to a WAV file and, for tests, to a capture buffer.
//
// Threads: only the SDL callback runs off the main thread; it touches nothing
// but the MixCore and the capture queue, each behind a short-held mutex.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/MixCore.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/SampleRing.h"
#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace fp {
class Engine;
}

namespace fp::audio {

class AudioMixer;
class AudioSource;
class AudioListener;
class WavWriter;

struct AudioOptions {
  bool device = false;   // open the default output device (falls back to offline)
  std::string outFile;   // non-empty: also write the mix to this WAV file
};

class AudioSystem final : public fp::EngineService {
public:
  static AudioSystem& Install(fp::Engine& engine, AudioOptions options = {});
  // The current context's service; an offline one is installed on first use.
  static AudioSystem& Current();
  static AudioSystem* CurrentOrNull();

  AudioSystem(fp::Engine& engine, AudioOptions options);
  ~AudioSystem() override;
  const char* serviceName() const override { return "AudioSystem"; }
  void OnPlatformEvents() override;
  void OnFrameEnd() override;
  void OnShutdown() override;

  bool hasDevice() const { return device_ != nullptr; }
  // Seconds of audio mixed so far: the clock of PlayScheduled.
  double dspTime() const { return core_.clockSeconds(); }
  int activeVoices() const { return core_.activeVoices(); }

  // Tests: keep everything mixed from now on, and take it (interleaved stereo
  // at kMixRate).
  void StartCapture();
  std::vector<float> TakeCapture();
  // Offline only: mixes `frames` more frames now, whatever the clock says.
  void RenderFrames(int frames);

  // Called by AudioSource.
  uint32_t StartVoice(AudioSource& source, double delaySeconds, double scheduledTime);
  void StopVoice(uint32_t id);
  bool IsVoiceActive(uint32_t id) const;

  // Called by AudioMixer and AudioListener.
  void AddMixer(AudioMixer* mixer);
  void RemoveMixer(AudioMixer* mixer);
  void SetListener(AudioListener* listener);
  void ClearListener(AudioListener* listener);

  // The 3D attenuation: 1 within `minDistance`, minDistance / distance up to
  // `maxDistance`, and minDistance / maxDistance beyond (inverse-distance,
  // i.e. logarithmic, rolloff).
  static float Rolloff(float distance, float minDistance, float maxDistance);

private:
  struct Device;
  struct Pose {
    fp::Vector3 position{0};
    fp::Vector3 right{1, 0, 0};
  };
  struct MixerSlot {
    fp::Ref<AudioMixer> mixer;
    AudioMixer* raw = nullptr;  // identity only, for removal
    int busBase = 0;
  };
  Pose ListenerPose() const;
  void SourceGains(const AudioSource& s, const Pose& pose, float& left, float& right) const;
  int BusOf(const AudioMixerGroup& group) const;
  float EffectiveGain(AudioMixer* mixer, int group, int depth) const;
  void Publish();
  void RenderOffline();
  void Deliver(const float* samples, size_t frames);
  void DrainCapture();

  fp::Engine& engine_;
  AudioOptions options_;
  MixCore core_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<WavWriter> wav_;
  std::vector<MixerSlot> mixers_;
  int nextBus_ = 0;
  std::vector<float> busGains_;
  fp::Ref<AudioListener> listener_;
  uint32_t nextVoice_ = 1;
  std::unordered_map<uint32_t, fp::Ref<AudioSource>> voices_;
  std::vector<VoiceStart> starts_;
  std::vector<VoiceUpdate> updates_;
  std::vector<uint32_t> stops_;
  std::vector<FinishedVoice> finished_;
  std::vector<float> scratch_;
  // Mixed samples on their way to the WAV file and the capture. With a device
  // the callback writes them into `ring_` (no lock, no allocation); offline
  // they are written straight out on the main thread.
  void WriteOut(const float* samples, size_t count);
  SampleRing ring_{size_t(kMixRate) * kMixChannels * 2};  // 2 s: the main thread drains it every frame
  std::vector<float> draining_;
  std::atomic<bool> capturing_{false};
  std::vector<float> capture_;
  bool shutDown_ = false;
};

}  // namespace fp::audio
