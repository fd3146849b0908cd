#pragma once
// The game's audio on its own content, in a test world rendered offline: the
// fixture (two empty scenes "S" and "T" to move between, the start-up hooks,
// capture from the first frame) and measurements of the capture.

#include "engine/audio/AudioClip.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace fp::game::test {

// RMS in dB of the left channel between two times (seconds) of a capture.
double RmsDb(const std::vector<float>& pcm, double from, double to);
// Rises from silence (20 ms gaps) to sound.
int Onsets(const std::vector<float>& pcm);
// Seconds of the first left sample above 1e-3 at or after `from`; -1 when none.
double FirstSound(const std::vector<float>& pcm, double from = 0);
// A mono sine of amplitude 0.5 at the mix rate.
fp::audio::AudioClip* Tone(float seconds, const std::string& name = "Tone");

struct GameAudio {
  std::string data;
  std::unique_ptr<fp::test::TestWorld> world;
  explicit GameAudio(bool start = true);
  ~GameAudio();
  void Start();
  double now() const;
};

}  // namespace fp::game::test
