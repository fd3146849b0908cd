/*
 * Builds a world on the game's content with audio capture running, and measures the captured
 * samples. Captures are interleaved stereo, so the measurements read index 2i, the left channel,
 * and turn seconds into frames with the mix rate.
 */
#include "tests/game/audio/GameAudio.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSystem.h"
#include "game/GameTypes.h"

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace fp::game::test {

using fp::audio::kMixRate;

double RmsDb(const std::vector<float>& pcm, double from, double to) {
  size_t a = size_t(from * kMixRate), b = std::min(size_t(to * kMixRate), pcm.size() / 2);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(pcm[2 * i]) * pcm[2 * i];
  // An empty or fully silent window gives -200, which avoids the logarithm of zero and still
  // passes "below -100" checks.
  return b > a && sum > 0 ? 10 * std::log10(sum / double(b - a)) : -200;
}

int Onsets(const std::vector<float>& pcm) {
  int n = 0;
  // Starts large so that a sound on the very first sample counts as an onset.
  size_t quiet = 100000;
  for (size_t i = 0; i < pcm.size() / 2; ++i) {
    if (std::fabs(pcm[2 * i]) > 1e-3f) {
      // The short quiet runs at a sine's zero crossings stay below this limit and do not split a
      // tone.
      if (quiet > 960) ++n;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return n;
}

double FirstSound(const std::vector<float>& pcm, double from) {
  for (size_t i = size_t(from * kMixRate); i < pcm.size() / 2; ++i)
    if (std::fabs(pcm[2 * i]) > 1e-3f) return double(i) / kMixRate;
  return -1;
}

fp::audio::AudioClip* Tone(float seconds, const std::string& name) {
  std::vector<float> s(size_t(seconds * kMixRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i) * 0.0576f);
  return fp::audio::AudioClip::Create(name, std::move(s), 1, kMixRate);
}

GameAudio::GameAudio(bool start)
    : data((std::filesystem::temp_directory_path() / ("fp_game_audio_" + std::to_string(::getpid()))).string()) {
  // The process id in the path keeps test processes running in parallel apart.
  std::filesystem::create_directories(data);
  RegisterGameTypes();
  world = std::make_unique<fp::test::TestWorld>(
      fp::test::WorldOptions{.contentDir = FLAGPEAK_CONTENT_DIR, .dataDir = data});
  fp::AssetDatabase::Install(world->engine());
  RegisterStartupHooks(world->engine());
  fp::audio::AudioSystem::Current().StartCapture();
  world->AddScene("S");
  world->AddScene("T");
  if (start) Start();
}

GameAudio::~GameAudio() {
  // The world goes first, as it was given this directory for its data.
  world.reset();
  std::filesystem::remove_all(data);
}

void GameAudio::Start() {
  world->Start("S");
  world->Step(1);
}

double GameAudio::now() const { return world->engine().time().realtimeSinceStartup; }

}  // namespace fp::game::test
