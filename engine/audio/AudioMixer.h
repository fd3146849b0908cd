#pragma once
// A mixer asset: a tree of groups, each with a volume in dB; exposed parameters
// (named handles on group volumes that code sets and reads); snapshots (a set
// of group volumes) with timed transitions; and an optional output group of
// another mixer that this mixer's top groups feed. File format in docs/audio.md.
//
// A group's volume is the parameter set by code (SetFloat) when there is one,
// else the current snapshot's value, blending linearly in gain during a
// transition, else the group's own authored volume. ClearFloat returns the
// parameter to the snapshot. Times are real time (unaffected by time scale).

#include "engine/assets/Asset.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace fp {
template <class T>
class TypeBuilder;
template <class S>
class StructBuilder;
}  // namespace fp

namespace fp::audio {

struct MixerGroupDef {
  std::string name;
  std::string parent;   // empty: a top group (feeds `output`, or the device)
  float volume = 0.0f;  // dB
  static void Reflect(fp::StructBuilder<MixerGroupDef>& s);
};

struct ExposedParameterDef {
  std::string name;   // "Master.Volume"
  std::string group;  // the group whose volume it is
  static void Reflect(fp::StructBuilder<ExposedParameterDef>& s);
};

struct SnapshotVolume {
  std::string group;
  float volume = 0.0f;  // dB
  static void Reflect(fp::StructBuilder<SnapshotVolume>& s);
};

struct SnapshotDef {
  std::string name;
  std::vector<SnapshotVolume> volumes;  // groups not listed keep their own volume
  static void Reflect(fp::StructBuilder<SnapshotDef>& s);
};

class AudioMixer : public fp::Asset {
  FP_OBJECT(AudioMixer, fp::Asset)
public:
  static void Reflect(fp::TypeBuilder<AudioMixer>& t);

  // Authored.
  std::vector<MixerGroupDef> groups;
  std::vector<ExposedParameterDef> exposed;
  std::vector<SnapshotDef> snapshots;
  AudioMixerGroup output;

  // Validates the authored tables and starts in the first snapshot. Loading
  // calls it; code that fills a mixer made with CreateInstance calls it once.
  // False after logging the first fault.
  bool Build();
  bool built() const { return built_; }

  // Exposed parameters, in dB. False when there is no such parameter.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  bool ClearFloat(const std::string& name);

  // Groups whose name contains `text`, in authored order.
  std::vector<AudioMixerGroup> FindMatchingGroups(const std::string& text);
  AudioMixerGroup FindGroup(const std::string& name);
  int GroupIndex(const std::string& name) const;
  AudioMixerSnapshot FindSnapshot(const std::string& name);
  int SnapshotIndex(const std::string& name) const;
  void TransitionToSnapshot(int snapshot, float seconds);

  // The group's current volume in dB at real time `now` (advances transitions).
  float GroupVolume(int group) const;
  void Advance(double now);
  int parentOf(int group) const { return parents_[size_t(group)]; }
  int groupCount() const { return int(groups.size()); }

protected:
  void OnLoaded() override;
  void OnDestroy() override;

private:
  float SnapshotValue(int snapshot, int group) const;
  std::vector<int> parents_;
  std::vector<int> exposedGroups_;
  std::vector<std::optional<float>> overrides_;  // per group
  std::vector<float> from_, to_, current_;       // per group, dB
  double transitionStart_ = 0, transitionLength_ = 0;
  bool transitioning_ = false;
  bool built_ = false;
};

}  // namespace fp::audio
