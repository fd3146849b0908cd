/*
 * Feeds a voice one frame at a time from an encoded clip: NextFrame reads from a decoded block and
 * calls Refill when it runs out.
 */
#include "engine/audio/ClipStream.h"

#include <stb_vorbis.h>

namespace fp::audio {

namespace {
constexpr int kBlockFrames = 4096;
}

std::unique_ptr<ClipStream> ClipStream::Open(ClipDataPtr clip) {
  if (!clip || !clip->streamed()) return nullptr;
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(clip->encoded.data(), int(clip->encoded.size()), &error, nullptr);
  if (!v) return nullptr;
  std::unique_ptr<ClipStream> s(new ClipStream());
  // The decoder reads straight from the clip's bytes, so the stream shares ownership to keep them
  // alive.
  s->clip_ = std::move(clip);
  s->vorbis_ = v;
  s->buffer_.resize(size_t(kBlockFrames) * s->clip_->channels);
  return s;
}

ClipStream::~ClipStream() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

bool ClipStream::Refill(bool loop) {
  const int ch = clip_->channels;
  // A looping stream at its end rewinds and tries once more; if that also yields nothing, it gives
  // up rather than spin forever.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bufferFrames_ = stb_vorbis_get_samples_float_interleaved(vorbis_, ch, buffer_.data(), kBlockFrames * ch);
    cursor_ = 0;
    if (bufferFrames_ > 0) return true;
    if (!loop) return false;
    stb_vorbis_seek_start(vorbis_);
  }
  return false;
}

// On false, out is left untouched, which MixVoice relies on.
bool ClipStream::NextFrame(float* out, bool loop) {
  if (cursor_ >= bufferFrames_ && !Refill(loop)) return false;
  const int ch = clip_->channels;
  for (int c = 0; c < ch; ++c) out[c] = buffer_[size_t(cursor_) * ch + c];
  ++cursor_;
  return true;
}

}  // namespace fp::audio
