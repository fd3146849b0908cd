/*
 * Builds the clips and mixers that audio tests play, and measures what came out. Captures are
 * interleaved stereo at kMixRate: a time in seconds multiplied by kMixRate gives frame i, whose
 * samples are at 2i and 2i + 1. Files are measured by running sox or soxi in a shell and reading
 * the figures from the printed text.
 */
#include "tests/audio/AudioTestSupport.h"

#include "engine/audio/AudioMath.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <unistd.h>

namespace fp::audio::test {

AudioClip* Tone(const std::string& name, float seconds, float amplitude, float hz) {
  std::vector<float> s(size_t(seconds * kMixRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2.0f * float(M_PI) * hz * float(i) / kMixRate);
  return AudioClip::Create(name, std::move(s), 1, kMixRate);
}

double RmsDb(const std::vector<float>& stereo, double from, double to, int channel) {
  size_t a = size_t(from * kMixRate), b = std::min(size_t(to * kMixRate), stereo.size() / 2);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(stereo[2 * i + size_t(channel)]) * stereo[2 * i + size_t(channel)];
  // Silence has no finite level, so -200 stands for it, and also for an empty window, such as one
  // that starts after the capture's end.
  if (b <= a || sum <= 0) return -200.0;
  // The factor is 10, not 20, because this is the mean of squares with no root taken: a sine of
  // amplitude 0.5 has 0.125, about -9.03 dB.
  return 10.0 * std::log10(sum / double(b - a));
}

double Onset(const std::vector<float>& stereo, float threshold, double from) {
  for (size_t i = size_t(from * kMixRate); i < stereo.size() / 2; ++i)
    if (std::fabs(stereo[2 * i]) > threshold || std::fabs(stereo[2 * i + 1]) > threshold) return double(i) / kMixRate;
  return -1;
}

AudioMixer* MakeMixer(const std::string& name, const std::vector<MixerGroupDef>& groups,
                      const std::vector<SnapshotDef>& snapshots) {
  auto* m = Asset::CreateInstance<AudioMixer>();
  m->SetName(name);
  m->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  m->groups = groups;
  m->snapshots = snapshots;
  for (const MixerGroupDef& g : groups) m->exposed.push_back({g.name + ".Volume", g.name});
  m->Build();
  return m;
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

double SoxRmsDb(const std::string& file) {
  std::smatch m;
  std::string s = Shell("sox \"" + file + "\" -n remix 1 stats");
  if (std::regex_search(s, m, std::regex(R"(RMS lev dB\s+(-?[0-9.]+))"))) return std::stod(m[1]);
  // No real level is 999, so a sox run without the figure fails the caller's comparison.
  return 999;
}

// The leading 0 keeps stod from throwing when soxi prints nothing or an error: the length is then
// 0, while "1.5" reads as 01.5.
double SoxLength(const std::string& file) { return std::stod("0" + Shell("soxi -D \"" + file + "\"")); }

std::string TempFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("flagpeak_audio_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace fp::audio::test
