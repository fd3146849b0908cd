/*
 * Turns WAV or Ogg Vorbis bytes, or raw float samples, into shared ClipData. Decoded audio goes
 * through Convert, which changes format and channel count and then calls Resample, and Finish
 * wraps the result at kMixRate. PrepareStreamedClip bypasses that path: it keeps the encoded bytes
 * and the file's own rate, leaving decoding and rate conversion to playback.
 */
#include "engine/audio/ClipDecoder.h"

#include "engine/audio/AudioMath.h"

#include <SDL.h>
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fp::audio {

namespace {

// Converts the sample format and channel count with SDL (at the file's own
// rate: SDL2's stream resampler drops the last few milliseconds), then
// resamples to kMixRate with Catmull-Rom interpolation, keeping the length.
std::vector<float> Resample(const std::vector<float>& in, int channels, int rate) {
  // Empty input must leave here, because the edge clamping below needs at least one frame.
  if (rate == kMixRate || in.empty()) return in;
  const int64_t frames = int64_t(in.size()) / channels;
  // At a mix rate of 48000, 441 frames at 44100 become 480, and each output frame advances 0.91875
  // input frames.
  const int64_t outFrames = int64_t(std::llround(double(frames) * kMixRate / rate));
  std::vector<float> out(size_t(outFrames) * channels);
  const double step = double(rate) / kMixRate;
  // Reads past either end repeat the first or last frame, so the four-point curve needs no special
  // case at the edges.
  auto at = [&](int64_t f, int c) { return in[size_t(std::clamp<int64_t>(f, 0, frames - 1) * channels + c)]; };
  for (int64_t o = 0; o < outFrames; ++o) {
    // Computed from the index rather than summed step by step, so rounding errors do not build up
    // over a long clip.
    const double pos = double(o) * step;
    const int64_t i = int64_t(pos);
    const float t = float(pos - double(i));
    for (int c = 0; c < channels; ++c) {
      const float p0 = at(i - 1, c), p1 = at(i, c), p2 = at(i + 1, c), p3 = at(i + 2, c);
      // The curve passes through the input samples: t = 0 gives p1 and t = 1 approaches p2.
      // Between them it can overshoot; neighbours 0, 1, 1, 0 give 1.125 at t = 0.5.
      out[size_t(o * channels + c)] =
          p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
    }
  }
  return out;
}

bool Convert(const void* in, size_t bytes, SDL_AudioFormat format, int channels, int rate, int outChannels,
             std::vector<float>& out, std::string& error) {
  // Samples already in the right layout skip SDL and are only resampled.
  if (format == AUDIO_F32SYS && channels == outChannels) {
    const auto* f = static_cast<const float*>(in);
    out = Resample(std::vector<float>(f, f + bytes / sizeof(float)), outChannels, rate);
    return true;
  }
  SDL_AudioCVT cvt;
  // The same rate is given for both sides, so SDL changes only format and channels.
  if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, AUDIO_F32SYS, Uint8(outChannels), rate) < 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place, and the data may grow on the way by up to len_mult, so the buffer is
  // sized for the largest stage.
  std::vector<Uint8> buf(bytes * size_t(cvt.len_mult) + 16);
  std::memcpy(buf.data(), in, bytes);
  cvt.buf = buf.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  // SDL fills len_cvt only when a conversion ran; otherwise the bytes are still the input and len
  // holds their size.
  const int got = cvt.needed ? cvt.len_cvt : cvt.len;
  const auto* f = reinterpret_cast<const float*>(buf.data());
  out = Resample(std::vector<float>(f, f + size_t(got) / sizeof(float)), outChannels, rate);
  return true;
}

// The samples must already be at kMixRate and channels must not be 0. The encoded bytes stay
// empty, which is what makes streamed() false for the clip.
ClipDataPtr Finish(const std::string& name, std::vector<float> samples, int channels) {
  auto clip = std::make_shared<ClipData>();
  clip->name = name;
  clip->channels = channels;
  clip->rate = kMixRate;
  clip->frames = int64_t(samples.size() / size_t(channels));
  clip->samples = std::move(samples);
  return clip;
}

ClipDataPtr DecodeWav(const std::string& name, const std::vector<unsigned char>& bytes, std::string& error) {
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The argument 1 makes SDL close rw, on failure as well, so neither path frees it here.
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return nullptr;
  }
  // Mono stays mono, and files with more than two channels are mixed down to stereo by SDL.
  int outChannels = wav.channels >= 2 ? 2 : 1;
  std::vector<float> out;
  bool ok = Convert(buf, len, wav.format, wav.channels, wav.freq, outChannels, out, error);
  // Convert has copied what it needs, so the WAV buffer is freed before the result is checked and
  // neither path leaks it.
  SDL_FreeWAV(buf);
  if (!ok) return nullptr;
  return Finish(name, std::move(out), outChannels);
}

ClipDataPtr DecodeOgg(const std::string& name, const std::vector<unsigned char>& bytes, std::string& error) {
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &pcm);
  // The decoder reports failure with a negative count. Freeing pcm is fine even when it is still
  // null.
  if (frames < 0 || !pcm || channels <= 0) {
    error = "not a readable Ogg Vorbis file";
    std::free(pcm);
    return nullptr;
  }
  int outChannels = channels >= 2 ? 2 : 1;
  std::vector<float> out;
  // The size is in bytes: 1000 stereo frames of 16-bit samples are 4000.
  bool ok = Convert(pcm, size_t(frames) * channels * sizeof(short), AUDIO_S16SYS, channels, rate, outChannels, out,
                    error);
  std::free(pcm);
  if (!ok) return nullptr;
  return Finish(name, std::move(out), outChannels);
}

}  // namespace

ClipFormat DetectClipFormat(const std::vector<unsigned char>& bytes) {
  // Size is tested before memcmp, so a short or empty file is never read past its end. A RIFF file
  // that holds no WAV data still passes here and fails later in DecodeWav.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ClipFormat::Wav;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ClipFormat::OggVorbis;
  return ClipFormat::Unknown;
}

ClipDataPtr DecodeClip(const std::string& name, const std::vector<unsigned char>& bytes, std::string& error) {
  switch (DetectClipFormat(bytes)) {
    case ClipFormat::Wav: return DecodeWav(name, bytes, error);
    case ClipFormat::OggVorbis: return DecodeOgg(name, bytes, error);
    default: error = "neither a WAV nor an Ogg Vorbis file"; return nullptr;
  }
}

ClipDataPtr PrepareStreamedClip(const std::string& name, std::vector<unsigned char> bytes, std::string& error) {
  if (DetectClipFormat(bytes) != ClipFormat::OggVorbis) {
    error = "only Ogg Vorbis files can be streamed";
    return nullptr;
  }
  int err = 0;
  // This decoder only reads the properties and is closed again; each voice opens its own over the
  // stored bytes.
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &err, nullptr);
  if (!v) {
    error = "not a readable Ogg Vorbis file";
    return nullptr;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  unsigned frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  // The mixer keeps room for two channels per stream frame, and streams are not mixed down.
  if (info.channels < 1 || info.channels > 2) {
    error = "a streamed clip has one or two channels";
    return nullptr;
  }
  auto clip = std::make_shared<ClipData>();
  clip->name = name;
  clip->channels = info.channels;
  clip->rate = int(info.sample_rate);
  // For a streamed clip the count serves length(); the mixer finds the end from the decoder
  // instead.
  clip->frames = frames;
  clip->encoded = std::move(bytes);
  return clip;
}

// At kMixRate the samples are moved in without a copy. Otherwise Convert takes its float path and
// only resamples.
ClipDataPtr MakeClip(const std::string& name, std::vector<float> samples, int channels, int rate) {
  if (rate == kMixRate) return Finish(name, std::move(samples), channels);
  std::vector<float> out;
  std::string error;
  if (!Convert(samples.data(), samples.size() * sizeof(float), AUDIO_F32SYS, channels, rate, channels, out, error))
    return nullptr;
  return Finish(name, std::move(out), channels);
}

}  // namespace fp::audio
