#pragma once
// The samples of a clip as the mixer reads them. Decoded clips hold interleaved
// float frames at kMixRate; streamed clips hold the encoded Ogg Vorbis bytes and
// are decoded by each voice as it plays (ClipStream). Immutable once made, and
// shared between the main thread and the mix thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fp::audio {

struct ClipData {
  std::string name;
  int channels = 1;          // 1 or 2
  int rate = 48000;          // frames per second of `samples` (or of the stream)
  int64_t frames = 0;        // length in frames at `rate`
  std::vector<float> samples;               // decoded: frames * channels
  std::vector<unsigned char> encoded;       // streamed: the Ogg Vorbis file
  bool streamed() const { return !encoded.empty(); }
  double length() const { return rate > 0 ? double(frames) / rate : 0.0; }
};

using ClipDataPtr = std::shared_ptr<const ClipData>;

}  // namespace fp::audio
