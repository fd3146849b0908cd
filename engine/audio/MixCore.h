#pragma once
// The mixer proper: voices read clips (or streams) and add into the stereo
// output with their gain times their bus's gain. Thread-agnostic: the main
// thread publishes what changed once a frame (Publish) and collects the voices
// that ended (Collect); the mix thread (SDL's callback, or the main thread
// itself when offline) calls Render. The two meet only under a mutex held for
// a few copies, never while mixing.
//
// Time is counted in frames rendered since the core was made (the audio clock).
// A voice started with a delay begins that many frames after the first Render
// that sees it; a scheduled voice begins at an absolute audio-clock time.
// Gains change linearly across one Render call, so no change clicks.

#include "engine/audio/ClipData.h"
#include "engine/audio/ClipStream.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace fp::audio {

struct VoiceStart {
  uint32_t id = 0;
  ClipDataPtr clip;
  std::unique_ptr<ClipStream> stream;  // set for streamed clips
  int bus = -1;                        // -1: straight to the output
  float gainLeft = 1, gainRight = 1;
  float pitch = 1;
  bool loop = false;
  double delaySeconds = 0;             // from when the mixer first sees it
  double scheduledTime = -1;           // >= 0: absolute audio-clock seconds instead
};

struct VoiceUpdate {
  uint32_t id = 0;
  int bus = -1;
  float gainLeft = 1, gainRight = 1;
  float pitch = 1;
  bool loop = false;
};

// A voice that ended (or was stopped); its clip and stream are released by the
// main thread, so the mix thread never frees memory.
struct FinishedVoice {
  uint32_t id = 0;
  ClipDataPtr clip;
  std::unique_ptr<ClipStream> stream;
};

class MixCore {
public:
  // Voices that can sound at once. The mix thread never allocates: voices come
  // from a pool made here, and its lists are reserved here; a start beyond the
  // pool ends at once (handed back through Collect) and is counted.
  static constexpr int kMaxVoices = 128;
  static constexpr int kMaxBuses = 256;

  MixCore();
  ~MixCore();

  // Main thread. Moves the contents out of the vectors; `busGains` is linear.
  // Starts beyond kMaxVoices waiting for the mix thread are refused here (they
  // are released on this thread) and counted in droppedStarts().
  void Publish(std::vector<VoiceStart>& starts, std::vector<VoiceUpdate>& updates, std::vector<uint32_t>& stops,
               const std::vector<float>& busGains);
  void Collect(std::vector<FinishedVoice>& out);

  // Mix thread: `frames` stereo frames into `out` (overwritten).
  void Render(float* out, int frames);

  int64_t renderedFrames() const { return rendered_.load(std::memory_order_acquire); }
  double clockSeconds() const;
  int activeVoices() const { return active_.load(std::memory_order_relaxed); }
  // Starts refused (no free voice) since the last call; main thread.
  int TakeDroppedStarts() { return dropped_.exchange(0, std::memory_order_relaxed); }

private:
  struct Voice;
  void MixVoice(Voice& v, float* out, int frames, int64_t blockStart, float busFrom, float busTo);

  std::mutex mutex_;
  // Shared, under mutex_.
  std::vector<VoiceStart> pendingStarts_;
  std::vector<VoiceUpdate> pendingUpdates_;
  std::vector<uint32_t> pendingStops_;
  std::vector<float> pendingBusGains_;
  std::vector<FinishedVoice> finished_;
  // Mix thread only.
  std::vector<VoiceStart> takeStarts_;
  std::vector<VoiceUpdate> takeUpdates_;
  std::vector<uint32_t> takeStops_;
  std::vector<float> busGains_, previousBusGains_;
  std::vector<Voice> pool_;     // kMaxVoices, made once
  std::vector<Voice*> free_;    // voices of the pool not sounding
  std::vector<Voice*> voices_;  // sounding, in start order
  std::vector<FinishedVoice> ended_;
  std::atomic<int64_t> rendered_{0};
  std::atomic<int> active_{0};
  std::atomic<int> dropped_{0};
};

}  // namespace fp::audio
