#pragma once
// Offline measurements of what the mixer played: levels of time windows, onsets,
// and sox's own figures for the files the tests make with it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <string>
#include <vector>

namespace fp::audio::test {

// A mono sine clip at kMixRate.
AudioClip* Tone(const std::string& name, float seconds, float amplitude = 0.5f, float hz = 440.0f);
// RMS in dBFS of the left channel between two times (seconds) of a capture.
double RmsDb(const std::vector<float>& stereo, double from, double to, int channel = 0);
// Seconds of the first sample above `threshold` at or after `from`; -1 when none.
double Onset(const std::vector<float>& stereo, float threshold = 1e-3f, double from = 0.0);
// A built mixer: groups as {name, parent, dB}; exposed "<group>.Volume" for each group.
AudioMixer* MakeMixer(const std::string& name, const std::vector<MixerGroupDef>& groups,
                      const std::vector<SnapshotDef>& snapshots = {});
// Runs a shell command and returns its standard output and error.
std::string Shell(const std::string& command);
// sox's "RMS lev dB" (first channel) and length in seconds of a file.
double SoxRmsDb(const std::string& file);
double SoxLength(const std::string& file);
std::string TempFolder(const std::string& name);

}  // namespace fp::audio::test
