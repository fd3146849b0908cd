#pragma once
// A fixed ring of samples between one writer thread (the audio callback) and one
// reader thread (the main thread). Neither side locks or allocates after
// construction; a write that finds too little room writes nothing and counts
// the samples it dropped, so the reader can tell that the capture has a gap.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fp::audio {

class SampleRing {
public:
  explicit SampleRing(size_t capacity) : buffer_(capacity) {}

  // Writer thread. All or nothing: a capture with a hole is better than one
  // with a block out of order.
  bool Write(const float* samples, size_t count) {
    const uint64_t w = written_.load(std::memory_order_relaxed);
    const uint64_t r = read_.load(std::memory_order_acquire);
    if (count > buffer_.size() - size_t(w - r)) {
      dropped_.fetch_add(count, std::memory_order_relaxed);
      return false;
    }
    const size_t at = size_t(w % buffer_.size());
    const size_t first = std::min(count, buffer_.size() - at);
    std::copy(samples, samples + first, buffer_.begin() + std::ptrdiff_t(at));
    std::copy(samples + first, samples + count, buffer_.begin());
    written_.store(w + count, std::memory_order_release);
    return true;
  }

  // Reader thread: appends everything written so far to `out`.
  void ReadAll(std::vector<float>& out) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const uint64_t w = written_.load(std::memory_order_acquire);
    const size_t count = size_t(w - r);
    const size_t at = size_t(r % buffer_.size());
    const size_t first = std::min(count, buffer_.size() - at);
    out.insert(out.end(), buffer_.begin() + std::ptrdiff_t(at), buffer_.begin() + std::ptrdiff_t(at + first));
    out.insert(out.end(), buffer_.begin(), buffer_.begin() + std::ptrdiff_t(count - first));
    read_.store(w, std::memory_order_release);
  }

  // Samples dropped for want of room since the last call.
  uint64_t TakeDropped() { return dropped_.exchange(0, std::memory_order_relaxed); }
  size_t capacity() const { return buffer_.size(); }

private:
  std::vector<float> buffer_;
  std::atomic<uint64_t> written_{0};  // total samples ever written
  std::atomic<uint64_t> read_{0};     // total samples ever read
  std::atomic<uint64_t> dropped_{0};
};

}  // namespace fp::audio
