/*
 * Mixes voices into interleaved stereo blocks, sharing queues between the publishing thread and
 * the rendering one. Publish appends to pending lists under the mutex; Render swaps them out,
 * applies starts, updates and stops in that order, and mixes without the lock. Ended voices travel
 * back through ended_ and finished_ to Collect, so their clips and streams are released by the
 * collecting thread.
 */
#include "engine/audio/MixCore.h"

#include "engine/audio/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fp::audio {

// State of one playing voice, taken from a fixed pool; an id of 0 marks an idle one.
struct MixCore::Voice {
  uint32_t id = 0;
  ClipDataPtr clip;
  std::unique_ptr<ClipStream> stream;
  int bus = -1;
  float targetL = 1, targetR = 1;  // the voice's own gains (without the bus)
  float appliedL = 1, appliedR = 1;
  float pitch = 1;
  bool loop = false;
  int64_t startFrame = 0;
  double pos = 0;          // frames into the clip at the clip's rate
  bool stopping = false;   // fading to silence over this block, then ends
  bool done = false;
  // Streams: the two frames that the fractional position lies between.
  float cur[2] = {0, 0}, next[2] = {0, 0};
  bool primed = false, streamEnded = false;
};

// Storage is reserved up front so that Render can move voices around without growing these lists.
// free_ and voices_ hold pointers into pool_, which must therefore keep its size.
MixCore::MixCore() : pool_(kMaxVoices) {
  free_.reserve(kMaxVoices);
  for (Voice& v : pool_) free_.push_back(&v);
  voices_.reserve(kMaxVoices);
  // Ends of one block: every sounding voice plus every start refused in it (the
  // main thread lets at most kMaxVoices wait); twice that again for ends the
  // main thread has not collected yet.
  ended_.reserve(4 * kMaxVoices);
  finished_.reserve(4 * kMaxVoices);
  busGains_.reserve(kMaxBuses);
  previousBusGains_.reserve(kMaxBuses);
}

// Defined here because Voice is a complete type only in this file.
MixCore::~MixCore() = default;

double MixCore::clockSeconds() const { return double(renderedFrames()) / kMixRate; }

// Starts, updates and stops accumulate if several publishes fall between two blocks, while bus
// gains are simply replaced by the latest set.
void MixCore::Publish(std::vector<VoiceStart>& starts, std::vector<VoiceUpdate>& updates,
                      std::vector<uint32_t>& stops, const std::vector<float>& busGains) {
  std::lock_guard lock(mutex_);
  for (auto& s : starts) {
    if (pendingStarts_.size() >= size_t(kMaxVoices)) {
      dropped_.fetch_add(1, std::memory_order_relaxed);
      continue;  // its clip and stream are released with `starts`, on this thread
    }
    pendingStarts_.push_back(std::move(s));
  }
  pendingUpdates_.insert(pendingUpdates_.end(), updates.begin(), updates.end());
  pendingStops_.insert(pendingStops_.end(), stops.begin(), stops.end());
  pendingBusGains_ = busGains;
  starts.clear();
  updates.clear();
  stops.clear();
}

void MixCore::Collect(std::vector<FinishedVoice>& out) {
  std::lock_guard lock(mutex_);
  for (auto& f : finished_) out.push_back(std::move(f));
  // clear() keeps the capacity, which Render depends on to push without allocating.
  finished_.clear();
}

void MixCore::Render(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * size_t(frames) * kMixChannels);
  const int64_t blockStart = rendered_.load(std::memory_order_relaxed);
  {
    // The lock covers only the swaps and the gain copy, so a publisher never waits for a whole
    // mix. The swapped-in lists were emptied by the last block and keep their storage.
    std::lock_guard lock(mutex_);
    takeStarts_.swap(pendingStarts_);
    takeUpdates_.swap(pendingUpdates_);
    takeStops_.swap(pendingStops_);
    // The last block's gains become the start of this block's ramp.
    previousBusGains_.swap(busGains_);
    // Within the reserved room, assign copies without allocating.
    busGains_.assign(pendingBusGains_.begin(),
                     pendingBusGains_.begin() + std::ptrdiff_t(std::min<size_t>(pendingBusGains_.size(), kMaxBuses)));
  }
  // `ended_` may still hold ends that did not fit into `finished_` last block.
  for (auto& s : takeStarts_) {
    if (free_.empty()) {
      dropped_.fetch_add(1, std::memory_order_relaxed);
      // A refused start is returned as ended, so the main thread forgets its id and frees its clip
      // and stream.
      ended_.push_back({s.id, std::move(s.clip), std::move(s.stream)});
      continue;
    }
    Voice* v = free_.back();
    free_.pop_back();
    v->id = s.id;
    v->clip = std::move(s.clip);
    v->stream = std::move(s.stream);
    v->bus = s.bus;
    // Applied and target gains start equal, so a new voice begins at full level with no fade-in.
    v->targetL = v->appliedL = s.gainLeft;
    v->targetR = v->appliedR = s.gainRight;
    v->pitch = s.pitch;
    v->loop = s.loop;
    // A scheduled time of 0 or more is absolute on the mix clock; a negative one selects the
    // delay. At a rate of 48000, a delay of 0.5 s starts 24000 frames after this block's
    // beginning.
    v->startFrame = s.scheduledTime >= 0 ? int64_t(std::llround(s.scheduledTime * kMixRate))
                                         : blockStart + int64_t(std::llround(std::max(0.0, s.delaySeconds) * kMixRate));
    voices_.push_back(v);
  }
  takeStarts_.clear();
  for (const VoiceUpdate& u : takeUpdates_)
    for (auto& v : voices_)
      if (v->id == u.id) {
        v->bus = u.bus;
        v->targetL = u.gainLeft;
        v->targetR = u.gainRight;
        v->pitch = u.pitch;
        v->loop = u.loop;
      }
  takeUpdates_.clear();
  // Stops come after updates, so an update from the same publish cannot raise the target of a
  // voice that is fading out.
  for (uint32_t id : takeStops_)
    for (auto& v : voices_)
      if (v->id == id) {
        // Not yet audible: end at once; playing: fade over this block.
        if (v->startFrame >= blockStart + frames) v->done = true;
        v->stopping = true;
        v->targetL = v->targetR = 0;
      }
  takeStops_.clear();

  for (auto& v : voices_) {
    if (v->done) continue;
    auto busGain = [&](const std::vector<float>& gains) {
      // No bus plays at unity, while a bus number beyond the published gains is silent.
      return v->bus >= 0 && size_t(v->bus) < gains.size() ? gains[size_t(v->bus)] : (v->bus < 0 ? 1.0f : 0.0f);
    };
    float to = busGain(busGains_);
    // Before the first gains exist there is nothing to ramp from, so the ramp begins at the
    // current ones.
    float from = previousBusGains_.empty() ? to : busGain(previousBusGains_);
    MixVoice(*v, out, frames, blockStart, from, to);
    if (v->stopping) v->done = true;
  }
  for (Voice* v : voices_)
    if (v->done) {
      // Clip and stream are moved out rather than released, which keeps their freeing off the
      // audio thread.
      ended_.push_back({v->id, std::move(v->clip), std::move(v->stream)});
      *v = Voice{};  // nothing left in it to free
      free_.push_back(v);
    }
  // Resetting a finished voice set its id to 0, and that is the mark looked for here.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice* v) { return v->id == 0; }),
                voices_.end());
  active_.store(int(voices_.size()), std::memory_order_relaxed);

  // Voices are summed without a limit, so only the finished block is clipped to the valid range.
  for (int i = 0; i < frames * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  rendered_.store(blockStart + frames, std::memory_order_release);
  if (!ended_.empty()) {
    std::lock_guard lock(mutex_);
    // Only into reserved room; what does not fit waits for the next block.
    size_t moved = std::min(ended_.size(), finished_.capacity() - finished_.size());
    for (size_t i = 0; i < moved; ++i) finished_.push_back(std::move(ended_[i]));
    ended_.erase(ended_.begin(), ended_.begin() + std::ptrdiff_t(moved));
  }
}

// Adds one voice to the block, ramping its gains across it, and sets done when the clip runs out.
void MixCore::MixVoice(Voice& v, float* out, int frames, int64_t blockStart, float busFrom, float busTo) {
  const ClipData& clip = *v.clip;
  int first = 0;
  if (v.startFrame > blockStart) {
    // A voice due in a later block leaves its gains and position untouched. With a block of 512
    // frames at 1024, a start at 1100 skips 76 frames and mixes 436.
    if (v.startFrame >= blockStart + frames) return;
    first = int(v.startFrame - blockStart);
  }
  const int n = frames - first;
  const float l0 = v.appliedL * busFrom, r0 = v.appliedR * busFrom;
  const float l1 = v.targetL * busTo, r1 = v.targetR * busTo;
  // Frame i uses i + 1 steps, so the last frame lands on the target and the next block continues
  // from it. A fade from 1 to 0 over 4 frames gives 0.75, 0.5, 0.25, 0.
  const float dl = (l1 - l0) / float(n), dr = (r1 - r0) / float(n);
  // Clip frames per output frame: a clip at 44100 mixed at 48000 with pitch 1 advances 0.91875.
  // Pitch 0 holds the position.
  const double step = double(v.pitch) * clip.rate / kMixRate;
  const bool stereo = clip.channels == 2;
  float* o = out + size_t(first) * kMixChannels;

  if (clip.streamed()) {
    if (!v.stream) {
      v.done = true;
      return;
    }
    if (!v.primed) {
      v.primed = true;
      if (!v.stream->NextFrame(v.cur, v.loop)) v.done = true;
      // A stream of a single frame repeats it as its own neighbour and is marked as ended.
      if (!v.stream->NextFrame(v.next, v.loop)) std::copy(v.cur, v.cur + 2, v.next), v.streamEnded = true;
      if (v.done) return;
    }
    double frac = v.pos;  // for streams `pos` is the fraction between cur and next
    for (int i = 0; i < n; ++i) {
      float a = v.cur[0] + (v.next[0] - v.cur[0]) * float(frac);
      float b = stereo ? v.cur[1] + (v.next[1] - v.cur[1]) * float(frac) : a;
      const float gl = l0 + dl * float(i + 1), gr = r0 + dr * float(i + 1);
      o[2 * i] += a * gl;
      o[2 * i + 1] += b * gr;
      frac += step;
      // A large step can cross several frames: 0.5 plus 2.25 gives 2.75, which reads two more and
      // leaves 0.75.
      while (frac >= 1.0) {
        frac -= 1.0;
        if (v.streamEnded) {
          v.done = true;
          break;
        }
        std::copy(v.next, v.next + 2, v.cur);
        // At the end next keeps the last frame, so that frame is held for one more interval before
        // the voice finishes.
        if (!v.stream->NextFrame(v.next, v.loop)) v.streamEnded = true;
      }
      if (v.done) break;
    }
    v.pos = frac;
  } else {
    const float* s = clip.samples.data();
    const int64_t len = clip.frames;
    // An empty clip ends here, before the loops could read from it or wrap by a length of 0.
    if (len <= 0) {
      v.done = true;
      return;
    }
    double pos = v.pos;
    // The position must be whole too: a voice whose pitch returns to 1 between two frames still
    // needs interpolation.
    if (step == 1.0 && pos == std::floor(pos)) {
      // The common case: a clip at the mix rate, unpitched. No interpolation.
      int64_t p = int64_t(pos);
      for (int i = 0; i < n; ++i) {
        if (p >= len) {
          if (!v.loop) {
            v.done = true;
            break;
          }
          p = 0;
        }
        const float* f = s + p * clip.channels;
        const float a = f[0], b = stereo ? f[1] : a;
        o[2 * i] += a * (l0 + dl * float(i + 1));
        o[2 * i + 1] += b * (r0 + dr * float(i + 1));
        ++p;
      }
      pos = double(p);
    } else {
      for (int i = 0; i < n; ++i) {
        if (pos >= double(len)) {
          if (!v.loop) {
            v.done = true;
            break;
          }
          // fmod handles a step longer than the clip and keeps the fraction: 1000.25 in a clip of
          // 1000 frames becomes 0.25.
          pos = std::fmod(pos, double(len));
        }
        const int64_t p = int64_t(pos);
        const float frac = float(pos - double(p));
        int64_t q = p + 1;
        // The neighbour of the last frame is the first one when looping, for a smooth seam, and
        // otherwise the last frame itself.
        if (q >= len) q = v.loop ? 0 : p;
        const float* fa = s + p * clip.channels;
        const float* fb = s + q * clip.channels;
        const float a = fa[0] + (fb[0] - fa[0]) * frac;
        const float b = stereo ? fa[1] + (fb[1] - fa[1]) * frac : a;
        o[2 * i] += a * (l0 + dl * float(i + 1));
        o[2 * i + 1] += b * (r0 + dr * float(i + 1));
        pos += step;
      }
    }
    v.pos = pos;
  }
  // The next block's ramp starts from the gains reached here.
  v.appliedL = v.targetL;
  v.appliedR = v.targetR;
}

}  // namespace fp::audio
