#pragma once
// A sound: decoded into memory at load (effects), or streamed from its encoded
// bytes as it plays (long music; Ogg Vorbis only). Loaded from an asset file
//   {"type": "AudioClip", "fields": {"file": "Audio/Music/Track1.ogg", "stream": true}}
// whose `file` is content-relative; or made in code with Create.

#include "engine/assets/Asset.h"
#include "engine/audio/ClipData.h"

#include <string>
#include <vector>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::audio {

class AudioClip : public fp::Asset {
  FP_OBJECT(AudioClip, fp::Asset)
public:
  static void Reflect(fp::TypeBuilder<AudioClip>& t);

  // A clip from interleaved float frames (1 or 2 channels) at any rate; it is
  // resampled to the mix rate. Lives until the context ends.
  static AudioClip* Create(const std::string& name, std::vector<float> samples, int channels, int rate);
  // A clip from a file's bytes (WAV or Ogg Vorbis). Null after logging a fault
  // that names `sourceName`.
  static AudioClip* FromBytes(const std::string& name, std::vector<unsigned char> bytes, bool stream,
                              const std::string& sourceName);

  // Seconds.
  float length() const { return data_ ? float(data_->length()) : 0.0f; }
  int64_t samples() const { return data_ ? data_->frames : 0; }
  int channels() const { return data_ ? data_->channels : 0; }
  int frequency() const { return data_ ? data_->rate : 0; }
  bool streamed() const { return data_ && data_->streamed(); }
  bool loaded() const { return data_ != nullptr; }
  const ClipDataPtr& data() const { return data_; }

  std::string file;     // content-relative path of the WAV/OGG file
  bool stream = false;  // decode while playing instead of at load

protected:
  void OnLoaded() override;

private:
  ClipDataPtr data_;
};

}  // namespace fp::audio
