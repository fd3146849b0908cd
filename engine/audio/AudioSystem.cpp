/*
 * Connects the game's audio sources and mixers to a MixCore and passes on what it mixes.
 * StartVoice and StopVoice only queue work; Publish hands the queues over at the end of a frame,
 * with fresh gains for the voices still in voices_. Finished voices come back through Collect and
 * leave that map. Mixed samples go through WriteOut to the WAV file and the capture, either from
 * the ring the device callback fills or, offline, straight from scratch_.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AlsaLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace fp::audio {

namespace {
constexpr int kDeviceFrames = 1024;
// Upper bound for one offline Render call, which keeps scratch_ small after a long frame. Gain
// ramps span one Render call, so this is also the longest offline ramp outside RenderFrames calls
// made directly.
constexpr int kOfflineChunk = 4096;
}  // namespace

struct AudioSystem::Device {
  SDL_AudioDeviceID id = 0;
  AudioSystem* owner = nullptr;
  static void Callback(void* user, Uint8* stream, int len) {
    auto* d = static_cast<Device*>(user);
    const int frames = len / int(sizeof(float) * kMixChannels);
    auto* out = reinterpret_cast<float*>(stream);
    d->owner->core_.Render(out, frames);
    d->owner->Deliver(out, size_t(frames));
  }
  // Closing the device comes first, because it ends the callback that uses this object; only then
  // is the subsystem released. A Device exists only after SDL_InitSubSystem succeeded, so the two
  // calls stay paired even when the open fails and id is 0.
  ~Device() {
    if (id) SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// The first call decides the options: when the service already exists, it is returned and the
// options passed here are ignored.
AudioSystem& AudioSystem::Install(fp::Engine& engine, AudioOptions options) {
  if (AudioSystem* s = engine.GetService<AudioSystem>()) return *s;
  return *engine.AddService(std::make_unique<AudioSystem>(engine, std::move(options)));
}

AudioSystem& AudioSystem::Current() { return Install(fp::Engine::Current()); }

// Unlike Current, this never installs the service, so it suits callers that must not create one,
// such as teardown code.
AudioSystem* AudioSystem::CurrentOrNull() {
  fp::Engine* e = fp::Engine::CurrentOrNull();
  return e ? e->GetService<AudioSystem>() : nullptr;
}

// The WAV writer is set up before the device, since the callback reads wav_ without a lock and
// must find it settled. Failing to open either one is logged, and the system carries on without
// it.
AudioSystem::AudioSystem(fp::Engine& engine, AudioOptions options) : engine_(engine), options_(std::move(options)) {
  if (!options_.outFile.empty()) {
    wav_ = std::make_unique<WavWriter>();
    std::string error;
    if (!wav_->Open(options_.outFile, kMixRate, kMixChannels, error)) {
      Log::Error("[ERROR] [AUDIO] {}", error);
      wav_.reset();
    }
  }
  if (options_.device) {
    RouteAlsaMessagesToLog();  // before SDL opens the device, where ALSA speaks
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning("[WARN] [AUDIO] No audio device ({}); mixing offline", SDL_GetError());
      return;
    }
    auto d = std::make_unique<Device>();
    d->owner = this;
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = kDeviceFrames;
    want.callback = &Device::Callback;
    want.userdata = d.get();
    d->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
    if (d->id == 0) {
      Log::Warning("[WARN] [AUDIO] No audio device ({}); mixing offline", SDL_GetError());
      return;  // ~Device balances SDL_InitSubSystem
    }
    // SDL opens devices paused, so device_ is in place before the callback first runs.
    device_ = std::move(d);
    SDL_PauseAudioDevice(device_->id, 0);
  }
}

AudioSystem::~AudioSystem() { OnShutdown(); }

// Runs once, whether called by the engine or by the destructor. Offline, the last changes are
// published and mixed up to the current time first; the WAV file is closed only after the ring has
// been drained into it.
void AudioSystem::OnShutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (!device_) {
    Publish();
    RenderOffline();
  }
  device_.reset();  // the callback has returned for good after this
  DrainCapture();
  if (wav_) wav_->Close();
}

// ---- main-thread side -------------------------------------------------------------

void AudioSystem::OnPlatformEvents() {
  // Offline: mix up to the frame's time, with what the previous frame published,
  // so a sound started in a frame begins at that frame's time.
  if (!device_) RenderOffline();
}

// Publishing here means the core sees the state the frame ended with, and offline that state is
// mixed at the next OnPlatformEvents.
void AudioSystem::OnFrameEnd() {
  Publish();
  DrainCapture();
}

void AudioSystem::RenderOffline() {
  // The target is an absolute frame count, so rounding does not add up from frame to frame. With
  // 10000 frames left the loop renders 4096, 4096 and 1808. If RenderFrames has already run ahead
  // of the clock, left is negative and nothing is mixed until the clock catches up.
  const int64_t target = int64_t(std::floor(engine_.realtimeNow() * kMixRate));
  int64_t left = target - core_.renderedFrames();
  while (left > 0) {
    int n = int(std::min<int64_t>(left, kOfflineChunk));
    RenderFrames(n);
    left -= n;
  }
}

void AudioSystem::RenderFrames(int frames) {
  // With a device the callback owns rendering, so a second Render from this thread is refused.
  if (device_ || frames <= 0) return;
  scratch_.resize(size_t(frames) * kMixChannels);
  core_.Render(scratch_.data(), frames);
  // Offline the mix runs here, on the main thread: straight out, in order
  // after anything a device left in the ring.
  DrainCapture();
  WriteOut(scratch_.data(), size_t(frames) * kMixChannels);
  core_.Collect(finished_);
  // Dropping the ids makes IsVoiceActive report false; clearing finished_ then lets go of the
  // clips and streams on the main thread.
  for (FinishedVoice& f : finished_) voices_.erase(f.id);
  finished_.clear();
}

// The audio thread: into the ring, never allocating.
void AudioSystem::Deliver(const float* samples, size_t frames) {
  // With no consumer the ring is left alone, so it cannot fill up and count losses nobody cares
  // about.
  if (!wav_ && !capturing_.load(std::memory_order_relaxed)) return;
  ring_.Write(samples, frames * kMixChannels);
}

// Here count is in samples, not frames: 2048 stereo samples are 1024 frames for the WAV writer.
void AudioSystem::WriteOut(const float* samples, size_t count) {
  if (count == 0) return;
  if (wav_) wav_->Write(samples, count / kMixChannels);
  if (capturing_.load(std::memory_order_relaxed)) capture_.insert(capture_.end(), samples, samples + count);
}

// Runs every frame even when nothing is captured, because it also reports the starts the core had
// to refuse.
void AudioSystem::DrainCapture() {
  ring_.ReadAll(draining_);
  if (uint64_t lost = ring_.TakeDropped())
    Log::Warning("[WARN] [AUDIO] {} samples of the capture were lost (the main thread fell behind)", lost);
  if (int refused = core_.TakeDroppedStarts())
    Log::Warning("[WARN] [AUDIO] {} sounds were not played: all {} voices were in use", refused, MixCore::kMaxVoices);
  WriteOut(draining_.data(), draining_.size());
  draining_.clear();
}

void AudioSystem::StartCapture() {
  // Samples mixed before this call are drained first, so they still reach the WAV file but are
  // then cleared from the capture.
  DrainCapture();
  capture_.clear();
  capturing_ = true;
}

// Capturing stays on, so a second call returns only what was mixed after the first.
std::vector<float> AudioSystem::TakeCapture() {
  DrainCapture();
  std::vector<float> out;
  out.swap(capture_);
  return out;
}

// Returns 0 when nothing can be played. Otherwise the voice counts as active at once, although the
// core first hears of it at the next Publish.
uint32_t AudioSystem::StartVoice(AudioSource& source, double delaySeconds, double scheduledTime) {
  AudioClip* clip = source.clip.get();
  if (!clip || !clip->loaded()) return 0;
  VoiceStart v;
  v.id = nextVoice_++;
  // On wrap-around 0 is skipped: it means "no voice" to callers, and MixCore uses it to mark a
  // free voice.
  if (nextVoice_ == 0) nextVoice_ = 1;
  v.clip = clip->data();
  if (v.clip->streamed()) {
    v.stream = ClipStream::Open(v.clip);
    if (!v.stream) {
      Log::Error("[ERROR] [AUDIO] Clip \"{}\" cannot be streamed", clip->name());
      return 0;
    }
  }
  v.bus = BusOf(source.outputAudioMixerGroup);
  SourceGains(source, ListenerPose(), v.gainLeft, v.gainRight);
  v.pitch = std::max(0.0f, source.pitch);
  v.loop = source.loop;
  v.delaySeconds = delaySeconds;
  v.scheduledTime = scheduledTime;
  voices_[v.id] = &source;
  starts_.push_back(std::move(v));
  return starts_.back().id;
}

// A voice started and stopped between two publishes never reaches the core. One already handed
// over needs a stop message, which the core turns into a short fade.
void AudioSystem::StopVoice(uint32_t id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  voices_.erase(it);
  // Not yet published: drop the start itself.
  auto s = std::find_if(starts_.begin(), starts_.end(), [id](const VoiceStart& v) { return v.id == id; });
  if (s != starts_.end())
    starts_.erase(s);
  else
    stops_.push_back(id);
}

bool AudioSystem::IsVoiceActive(uint32_t id) const { return voices_.count(id) != 0; }

void AudioSystem::AddMixer(AudioMixer* mixer) {
  for (MixerSlot& m : mixers_)
    if (m.raw == mixer) return;
  // Each mixer gets a run of consecutive bus numbers: with 3 groups in the first and 2 in the
  // second, the bases are 0 and 3. Removing a mixer does not renumber the others, so their bases
  // stay valid.
  mixers_.push_back({mixer, mixer, nextBus_});
  nextBus_ += mixer->groupCount();
}

void AudioSystem::RemoveMixer(AudioMixer* mixer) {
  mixers_.erase(std::remove_if(mixers_.begin(), mixers_.end(), [mixer](const MixerSlot& m) { return m.raw == mixer; }),
                mixers_.end());
}

void AudioSystem::SetListener(AudioListener* listener) { listener_ = listener; }
void AudioSystem::ClearListener(AudioListener* listener) {
  // Only the current listener may clear itself; one that was already replaced leaves its successor
  // in place.
  if (listener_.get() == listener) listener_.Reset();
}

// Falls back from the listener to the object tagged MainCamera, and then to the default pose at
// the origin with +x as right.
AudioSystem::Pose AudioSystem::ListenerPose() const {
  Pose p;
  fp::Transform* t = nullptr;
  if (AudioListener* l = listener_.get()) t = l->transform();
  if (!t)
    if (fp::GameObject* cam = fp::GameObject::FindWithTag("MainCamera")) t = cam->transform();
  if (t) {
    p.position = t->position();
    p.right = t->right();
  }
  return p;
}

float AudioSystem::Rolloff(float distance, float minDistance, float maxDistance) {
  // The lower bound prevents a division by zero, and the next line keeps the range ordered for
  // clamp. With minimum 1 and maximum 500, distance 4 gives 0.25 and distance 1000 gives 0.002.
  minDistance = std::max(minDistance, 1e-4f);
  maxDistance = std::max(maxDistance, minDistance);
  float d = std::clamp(distance, minDistance, maxDistance);
  return minDistance / d;
}

void AudioSystem::SourceGains(const AudioSource& s, const Pose& pose, float& left, float& right) const {
  float gain = s.mute ? 0.0f : std::max(0.0f, s.volume);
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  float pan = 0.0f;
  if (blend > 0.0f) {
    fp::Vector3 offset = s.transform()->position() - pose.position;
    float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    float attenuation = Rolloff(distance, s.minDistance, s.maxDistance);
    // Blends between no attenuation and full attenuation: 0.25 at a blend of 0.5 gives a factor of
    // 0.625.
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    // At the listener's own position there is no direction to normalise, so the pan stays centred.
    if (distance > 1e-4f) {
      fp::Vector3 dir = offset / distance;
      // The pan is the direction's share along the listener's right axis. A share of 0.6 at blend
      // 0.5 pans by 0.3, leaving the left at 0.7 of the gain and the right at full.
      pan = std::clamp(dir.x * pose.right.x + dir.y * pose.right.y + dir.z * pose.right.z, -1.0f, 1.0f) * blend;
    }
  }
  // Balance pan: the far side drops, the near side keeps full level, so a
  // centred 3D sound plays exactly as loud as the same sound in 2D.
  left = gain * (pan > 0 ? 1.0f - pan : 1.0f);
  right = gain * (pan < 0 ? 1.0f + pan : 1.0f);
}

// The result -1 means no bus, which the core plays at unity gain; an unregistered mixer or unknown
// group ends up there too.
int AudioSystem::BusOf(const AudioMixerGroup& group) const {
  AudioMixer* m = group.mixer.get();
  if (!m) return -1;
  int index = m->GroupIndex(group.group);
  if (index < 0) return -1;
  for (const MixerSlot& s : mixers_)
    if (s.raw == m) return s.busBase + index;
  return -1;
}

// Multiplies the gains from a group up through its parents, then through the group its mixer
// outputs to, and so on. Gains of 0.5, 0.5 and 0.8 along the chain give 0.2. A missing, unbuilt or
// unmatched output ends the chain there.
float AudioSystem::EffectiveGain(AudioMixer* mixer, int group, int depth) const {
  if (depth > 64) return 0.0f;  // mixers routed into each other in a ring: silence
  float gain = DecibelsToGain(mixer->GroupVolume(group));
  int parent = mixer->parentOf(group);
  if (parent >= 0) return gain * EffectiveGain(mixer, parent, depth + 1);
  AudioMixer* next = mixer->output.mixer.get();
  if (!next || !next->built()) return gain;
  int g = next->GroupIndex(mixer->output.group);
  return g < 0 ? gain : gain * EffectiveGain(next, g, depth + 1);
}

void AudioSystem::Publish() {
  const double now = engine_.time().realtimeSinceStartup;
  // Buses start silent, so those of a removed or unbuilt mixer stay at 0.
  busGains_.assign(size_t(nextBus_), 0.0f);
  // All mixers advance before any gain is computed, since a group's gain may depend on a mixer
  // later in the list.
  for (const MixerSlot& s : mixers_)
    if (AudioMixer* m = s.mixer.get()) m->Advance(now);
  for (const MixerSlot& s : mixers_)
    if (AudioMixer* m = s.mixer.get(); m && m->built())
      for (int g = 0; g < m->groupCount(); ++g) busGains_[size_t(s.busBase + g)] = EffectiveGain(m, g, 0);

  const Pose pose = ListenerPose();
  for (auto it = voices_.begin(); it != voices_.end();) {
    AudioSource* src = it->second.get();
    if (!src) {  // destroyed without Stop (its scene unloaded)
      stops_.push_back(it->first);
      it = voices_.erase(it);
      continue;
    }
    VoiceUpdate u;
    u.id = it->first;
    u.bus = BusOf(src->outputAudioMixerGroup);
    SourceGains(*src, pose, u.gainLeft, u.gainRight);
    u.pitch = std::max(0.0f, src->pitch);
    u.loop = src->loop;
    updates_.push_back(u);
    ++it;
  }
  // The core empties the three queues but only copies busGains_.
  core_.Publish(starts_, updates_, stops_, busGains_);
  // With a device, finished voices are collected here; offline, RenderFrames does it right after
  // mixing.
  if (device_) {
    core_.Collect(finished_);
    for (FinishedVoice& f : finished_) voices_.erase(f.id);
    finished_.clear();
  }
}

}  // namespace fp::audio
