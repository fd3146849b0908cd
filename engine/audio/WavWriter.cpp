/*
 * Streams interleaved float samples to disk as 16-bit PCM behind a 44-byte header. Open writes
 * that header with a zero data size, Write appends samples, and PatchHeader rewrites it from the
 * running frame count, at intervals and on Close.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace fp::audio {

namespace {
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xff;
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = v & 0xff;
  p[1] = v >> 8;
}
}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int rate, int channels, std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": cannot write: " + std::strerror(errno);
    return false;
  }
  rate_ = rate;
  channels_ = channels;
  frames_ = sincePatch_ = 0;
  PatchHeader();
  return true;
}

void WavWriter::PatchHeader() {
  unsigned char h[44];
  // Capped so that the 36 added below cannot wrap the 32-bit size field.
  const uint32_t data = uint32_t(std::min<int64_t>(frames_ * channels_ * 2, 0xffffffffLL - 36));
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, uint16_t(channels_));
  Put32(h + 24, uint32_t(rate_));
  Put32(h + 28, uint32_t(rate_ * channels_ * 2));
  Put16(h + 32, uint16_t(channels_ * 2));
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data);
  long at = std::ftell(file_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  // On the first call the position is already 44, where samples start; later calls must return to
  // the end or the next Write would overwrite audio.
  if (at > long(sizeof h)) std::fseek(file_, at, SEEK_SET);
  std::fflush(file_);
}

void WavWriter::Write(const float* samples, size_t frames) {
  if (!file_ || frames == 0) return;
  std::vector<unsigned char> out(frames * size_t(channels_) * 2);
  for (size_t i = 0; i < frames * size_t(channels_); ++i) {
    float s = std::clamp(samples[i], -1.0f, 1.0f);
    // Symmetric scale: -1 gives -32767 and 1 gives 32767.
    auto v = int16_t(std::lrint(s * 32767.0f));
    Put16(&out[2 * i], uint16_t(v));
  }
  std::fwrite(out.data(), 1, out.size(), file_);
  frames_ += int64_t(frames);
  sincePatch_ += int64_t(frames);
  // Counted in frames: at 48000 Hz the header is refreshed after 240000.
  if (sincePatch_ >= int64_t(rate_) * 5) {
    sincePatch_ = 0;
    PatchHeader();
  }
}

void WavWriter::Close() {
  if (!file_) return;
  PatchHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace fp::audio
