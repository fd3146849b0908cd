#pragma once
// Turns file bytes into ClipData: WAV (any format SDL reads) and Ogg Vorbis are
// decoded to float and resampled to kMixRate; an Ogg file can instead be kept
// encoded for streaming. Failures return null and say why in `error`.

#include "engine/audio/ClipData.h"

#include <string>
#include <vector>

namespace fp::audio {

enum class ClipFormat { Unknown, Wav, OggVorbis };

// By the first bytes ("RIFF"/"OggS"), not by the file name.
ClipFormat DetectClipFormat(const std::vector<unsigned char>& bytes);

ClipDataPtr DecodeClip(const std::string& name, const std::vector<unsigned char>& bytes, std::string& error);
// Ogg Vorbis only; reads the stream's header for channels, rate and length.
ClipDataPtr PrepareStreamedClip(const std::string& name, std::vector<unsigned char> bytes, std::string& error);
// Interleaved float frames at `rate` to a clip at kMixRate (1 or 2 channels).
ClipDataPtr MakeClip(const std::string& name, std::vector<float> samples, int channels, int rate);

}  // namespace fp::audio
