/*
 * Gives a clip its sound data by one of three routes: raw samples in Create, encoded bytes in
 * FromBytes, or the named sound file in OnLoaded. The stream flag chooses between decoding at once
 * and preparing the bytes for decoding during playback. When OnLoaded fails, the clip object
 * remains but its data is null, which loaded() reports.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>

namespace fp::audio {

void AudioClip::Reflect(fp::TypeBuilder<AudioClip>& t) {
  t.Field("file", &AudioClip::file).Field("stream", &AudioClip::stream);
}

AudioClip* AudioClip::Create(const std::string& name, std::vector<float> samples, int channels, int rate) {
  auto* clip = Asset::CreateInstance<AudioClip>();
  clip->SetName(name);
  clip->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  clip->data_ = MakeClip(name, std::move(samples), channels, rate);
  return clip;
}

AudioClip* AudioClip::FromBytes(const std::string& name, std::vector<unsigned char> bytes, bool stream,
                                const std::string& sourceName) {
  std::string error;
  // The data is made before the clip object, so a decoding fault returns null without creating an
  // asset.
  ClipDataPtr data = stream ? PrepareStreamedClip(name, std::move(bytes), error) : DecodeClip(name, bytes, error);
  if (!data) {
    Log::Error("[ERROR] [AUDIO] {}: {}", sourceName, error);
    return nullptr;
  }
  auto* clip = Asset::CreateInstance<AudioClip>();
  clip->SetName(name);
  clip->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  clip->stream = stream;
  clip->data_ = std::move(data);
  return clip;
}

void AudioClip::OnLoaded() {
  if (file.empty()) {
    Log::Error("[ERROR] [AUDIO] {}: an audio clip needs \"file\"", assetPath());
    return;
  }
  const std::string dir = AssetDatabase::Current().contentDir();
  // The test is purely textual, so a name like "a..b.ogg" is refused too. Calling front() is valid
  // because an empty `file` has already returned.
  if (file.find("..") != std::string::npos || file.front() == '/') {
    Log::Error("[ERROR] [AUDIO] {}/{}: \"{}\" leaves the content folder", dir, assetPath(), file);
    return;
  }
  const std::string path = dir + "/" + file;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("[ERROR] [AUDIO] {}: cannot read the sound file (named by {})", path, assetPath());
    return;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  data_ = stream ? PrepareStreamedClip(name(), std::move(bytes), error) : DecodeClip(name(), bytes, error);
  if (!data_) Log::Error("[ERROR] [AUDIO] {}: {}", path, error);
}

}  // namespace fp::audio
