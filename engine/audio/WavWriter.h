#pragma once
// Writes 16-bit PCM WAV files as the samples arrive; the header's sizes are
// filled in on Close (and kept up to date every few seconds, so a run that is
// killed still leaves a readable file).

#include <cstdint>
#include <cstdio>
#include <string>

namespace fp::audio {

class WavWriter {
public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& path, int rate, int channels, std::string& error);
  // Interleaved float frames, clamped to [-1, 1].
  void Write(const float* samples, size_t frames);
  void Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }

private:
  void PatchHeader();
  std::FILE* file_ = nullptr;
  int channels_ = 2;
  int rate_ = 48000;
  int64_t frames_ = 0;
  int64_t sincePatch_ = 0;
};

}  // namespace fp::audio
