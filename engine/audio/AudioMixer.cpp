/*
 * Resolves the authored names of groups, parameters and snapshots to indices and works out each
 * group's volume in dB over time. Build has to succeed first: it checks the tables, sizes the
 * per-group arrays and hands the mixer to the audio system. Until then GroupVolume gives silence
 * and the parameter calls return false. During a transition Advance moves current_ from from_
 * towards to_, while a value in overrides_ takes precedence when a volume is read. Group and
 * snapshot handles store names and look up the index on each use.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace fp::audio {

namespace {
double FrameRealtime() {
  Engine* e = Engine::CurrentOrNull();
  return e ? double(e->time().realtimeSinceStartup) : 0.0;
}
}  // namespace

void MixerGroupDef::Reflect(fp::StructBuilder<MixerGroupDef>& s) {
  s.Field("name", &MixerGroupDef::name).Field("parent", &MixerGroupDef::parent).Field("volume", &MixerGroupDef::volume);
}
void ExposedParameterDef::Reflect(fp::StructBuilder<ExposedParameterDef>& s) {
  s.Field("name", &ExposedParameterDef::name).Field("group", &ExposedParameterDef::group);
}
void SnapshotVolume::Reflect(fp::StructBuilder<SnapshotVolume>& s) {
  s.Field("group", &SnapshotVolume::group).Field("volume", &SnapshotVolume::volume);
}
void SnapshotDef::Reflect(fp::StructBuilder<SnapshotDef>& s) {
  s.Field("name", &SnapshotDef::name).Field("volumes", &SnapshotDef::volumes);
}
void AudioMixerGroup::Reflect(fp::StructBuilder<AudioMixerGroup>& s) {
  s.Field("mixer", &AudioMixerGroup::mixer).Field("group", &AudioMixerGroup::group);
}
void AudioMixerSnapshot::Reflect(fp::StructBuilder<AudioMixerSnapshot>& s) {
  s.Field("mixer", &AudioMixerSnapshot::mixer).Field("snapshot", &AudioMixerSnapshot::snapshot);
}

AudioMixerGroup::AudioMixerGroup(AudioMixer* m, std::string name) : mixer(m), group(std::move(name)) {}

AudioMixer* AudioMixerGroup::audioMixer() const { return mixer.get(); }
bool operator==(const AudioMixerGroup& a, const AudioMixerGroup& b) {
  return a.mixer.get() == b.mixer.get() && a.group == b.group;
}

int AudioMixerGroup::index() const {
  AudioMixer* m = mixer.get();
  return m ? m->GroupIndex(group) : -1;
}

int AudioMixerSnapshot::index() const {
  AudioMixer* m = mixer.get();
  return m ? m->SnapshotIndex(snapshot) : -1;
}

bool AudioMixerSnapshot::TransitionTo(float seconds) const {
  int i = index();
  if (i < 0) return false;
  // An index of 0 or more is only possible with a live mixer, so the pointer needs no check here.
  mixer->TransitionToSnapshot(i, seconds);
  return true;
}

void AudioMixer::Reflect(fp::TypeBuilder<AudioMixer>& t) {
  t.Field("groups", &AudioMixer::groups)
      .Field("exposed", &AudioMixer::exposed)
      .Field("snapshots", &AudioMixer::snapshots)
      .Field("output", &AudioMixer::output);
}

void AudioMixer::OnLoaded() { Build(); }

void AudioMixer::OnDestroy() {
  if (AudioSystem* s = AudioSystem::CurrentOrNull()) s->RemoveMixer(this);
}

bool AudioMixer::Build() {
  // Cleared first, so that any early return below leaves the mixer marked as unbuilt.
  built_ = false;
  const std::string where = assetPath().empty() ? "mixer \"" + name() + "\"" : assetPath();
  auto fail = [&](const std::string& what) {
    Log::Error("[ERROR] [AUDIO] {}: {}", where, what);
    return false;
  };
  if (groups.empty()) return fail("a mixer needs at least one group");
  parents_.assign(groups.size(), -1);
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].name.empty()) return fail("group " + std::to_string(i) + " has no name");
    // GroupIndex returns the first match, so a repeated name gives itself away: with groups A, B,
    // A, the entry at 2 finds index 0.
    if (GroupIndex(groups[i].name) != int(i)) return fail("two groups are named \"" + groups[i].name + "\"");
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    // A group without a parent keeps the -1 assigned above, which marks a top group and ends the
    // walk below.
    if (groups[i].parent.empty()) continue;
    int p = GroupIndex(groups[i].parent);
    if (p < 0) return fail("group \"" + groups[i].name + "\" names an unknown parent \"" + groups[i].parent + "\"");
    parents_[i] = p;
  }
  for (size_t i = 0; i < groups.size(); ++i) {  // a parent chain longer than the table is a cycle
    int p = parents_[i];
    // A valid chain reaches -1 within groups.size() steps. If two groups name each other as
    // parent, p never becomes -1 and the walk stops at steps = 3.
    for (size_t steps = 0; p >= 0; ++steps, p = parents_[size_t(p)])
      if (steps > groups.size()) return fail("group \"" + groups[i].name + "\" is its own ancestor");
  }
  // Filled in step with `exposed`, so entry i here is the group of parameter i; SetFloat, GetFloat
  // and ClearFloat depend on that.
  exposedGroups_.clear();
  for (const ExposedParameterDef& e : exposed) {
    int g = GroupIndex(e.group);
    if (g < 0) return fail("parameter \"" + e.name + "\" names an unknown group \"" + e.group + "\"");
    exposedGroups_.push_back(g);
  }
  for (const SnapshotDef& s : snapshots)
    for (const SnapshotVolume& v : s.volumes)
      if (GroupIndex(v.group) < 0) return fail("snapshot \"" + s.name + "\" names an unknown group \"" + v.group + "\"");
  if (output.mixer.get() == this) return fail("a mixer cannot feed itself");
  overrides_.assign(groups.size(), std::nullopt);
  current_.resize(groups.size());
  // Without snapshots, index -1 makes SnapshotValue fall back to the group's own volume.
  for (size_t i = 0; i < groups.size(); ++i) current_[i] = SnapshotValue(snapshots.empty() ? -1 : 0, int(i));
  from_ = to_ = current_;
  transitioning_ = false;
  built_ = true;
  // Comes after every check, so the audio system receives the mixer only once its tables and
  // arrays are complete.
  AudioSystem::Current().AddMixer(this);
  return true;
}

// If a snapshot lists a group twice, the first entry counts.
float AudioMixer::SnapshotValue(int snapshot, int group) const {
  if (snapshot >= 0)
    for (const SnapshotVolume& v : snapshots[size_t(snapshot)].volumes)
      if (v.group == groups[size_t(group)].name) return v.volume;
  return groups[size_t(group)].volume;
}

int AudioMixer::GroupIndex(const std::string& n) const {
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].name == n) return int(i);
  return -1;
}

int AudioMixer::SnapshotIndex(const std::string& n) const {
  for (size_t i = 0; i < snapshots.size(); ++i)
    if (snapshots[i].name == n) return int(i);
  return -1;
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(const std::string& text) {
  std::vector<AudioMixerGroup> out;
  for (const MixerGroupDef& g : groups)
    if (g.name.find(text) != std::string::npos) out.emplace_back(this, g.name);
  return out;
}

AudioMixerGroup AudioMixer::FindGroup(const std::string& n) {
  return GroupIndex(n) >= 0 ? AudioMixerGroup(this, n) : AudioMixerGroup();
}

AudioMixerSnapshot AudioMixer::FindSnapshot(const std::string& n) {
  AudioMixerSnapshot s;
  if (SnapshotIndex(n) >= 0) s.mixer = this, s.snapshot = n;
  return s;
}

bool AudioMixer::SetFloat(const std::string& n, float value) {
  // Testing built_ in the loop condition keeps exposedGroups_ and overrides_ from being indexed
  // before Build has filled them.
  for (size_t i = 0; i < exposed.size() && built_; ++i)
    if (exposed[i].name == n) {
      // The override belongs to the group, so two parameters exposing the same group share it and
      // the last write wins.
      overrides_[size_t(exposedGroups_[i])] = value;
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(const std::string& n, float& value) const {
  for (size_t i = 0; i < exposed.size() && built_; ++i)
    if (exposed[i].name == n) {
      // Reads the volume in effect, so without an override this is the snapshot value, even
      // partway through a transition.
      value = GroupVolume(exposedGroups_[i]);
      return true;
    }
  return false;
}

bool AudioMixer::ClearFloat(const std::string& n) {
  for (size_t i = 0; i < exposed.size() && built_; ++i)
    if (exposed[i].name == n) {
      overrides_[size_t(exposedGroups_[i])].reset();
      return true;
    }
  return false;
}

void AudioMixer::TransitionToSnapshot(int snapshot, float seconds) {
  if (!built_ || snapshot < 0 || size_t(snapshot) >= snapshots.size()) return;
  // Brings current_ up to date before it becomes the starting point, so interrupting a running
  // transition continues from the volume reached by now.
  Advance(FrameRealtime());
  from_ = current_;
  for (size_t i = 0; i < groups.size(); ++i) to_[i] = SnapshotValue(snapshot, int(i));
  transitionStart_ = FrameRealtime();
  transitionLength_ = std::max(0.0f, seconds);
  transitioning_ = true;
  // With a length of 0 this finishes the transition at once; otherwise it leaves the volumes at
  // their starting point.
  Advance(transitionStart_);
}

void AudioMixer::Advance(double now) {
  if (!transitioning_) return;
  // A zero length counts as finished, which also avoids dividing by zero.
  double t = transitionLength_ > 0 ? (now - transitionStart_) / transitionLength_ : 1.0;
  t = std::clamp(t, 0.0, 1.0);
  for (size_t i = 0; i < groups.size(); ++i) {
    // Linear in gain: a cross-fade between two groups keeps their sum constant.
    float g = DecibelsToGain(from_[i]) + (DecibelsToGain(to_[i]) - DecibelsToGain(from_[i])) * float(t);
    // Halfway from 0 dB to -80 dB the gain is 0.5, giving about -6 dB rather than -40. The final
    // step copies the target itself, so no rounding from the conversion remains.
    current_[i] = t >= 1.0 ? to_[i] : GainToDecibels(g);
  }
  if (t >= 1.0) transitioning_ = false;
}

// An index of -1, as an empty handle yields, reads as silence.
float AudioMixer::GroupVolume(int group) const {
  if (!built_ || group < 0 || size_t(group) >= groups.size()) return kSilenceDb;
  if (overrides_[size_t(group)]) return *overrides_[size_t(group)];
  return current_[size_t(group)];
}

}  // namespace fp::audio
