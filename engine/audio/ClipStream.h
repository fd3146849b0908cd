#pragma once
// Decodes a streamed clip on demand, block by block, at the clip's own rate.
// One per playing voice; made on the main thread, read only by the mix thread.

#include "engine/audio/ClipData.h"

#include <memory>
#include <vector>

struct stb_vorbis;

namespace fp::audio {

class ClipStream {
public:
  // Null when the bytes are not an Ogg Vorbis stream.
  static std::unique_ptr<ClipStream> Open(ClipDataPtr clip);
  ~ClipStream();

  // Next frame (interleaved, clip channels) into `out`; false at the end of a
  // non-looping stream. A looping stream wraps to its first frame.
  bool NextFrame(float* out, bool loop);

private:
  ClipStream() = default;
  bool Refill(bool loop);

  ClipDataPtr clip_;
  stb_vorbis* vorbis_ = nullptr;
  std::vector<float> buffer_;
  int bufferFrames_ = 0;
  int cursor_ = 0;
};

}  // namespace fp::audio
