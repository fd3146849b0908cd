/*
 * Crossfades music between two looping sources, Ping and Pong, by moving the mixer between the
 * left and right snapshots. Requests arrive from BeginPlay, BeginLevel or a scene load and end in
 * TrackChangeRoutine, which waits out the first-time delay, gives the clip to the idle source and
 * schedules the other to stop. The state flag says which source is next: true for Ping with left,
 * false for Pong with right. It must flip with each change, or the new clip would land on the
 * source being heard.
 */
#include "game/audio/Music.h"

#include "game/Shell/BoolVariable.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/audio/Ambience.h"
#include "game/audio/Sonorize2D.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/util/Random.h"

namespace fp::game {

using fp::audio::AudioClip;
using fp::audio::AudioSource;

void Music::Reflect(fp::TypeBuilder<Music>& t) {
  t.Field("odd", &Music::odd)
      .Field("even", &Music::even)
      .Field("left", &Music::left)
      .Field("right", &Music::right)
      .Field("fristTimeDelay", &Music::fristTimeDelay)
      .Field("m_HoldFirstTrackWhile", &Music::m_HoldFirstTrackWhile)
      .Field("transitionDuration", &Music::transitionDuration)
      .Field("state", &Music::state)
      .Field("m_AutoChangeTracks", &Music::m_AutoChangeTracks)
      .Field("m_Tracks", &Music::m_Tracks);
}

void Music::BeginPlay() {
  // The bed fills the first-time delay and then plays on under the tracks.
  Ambience::BeginPlay();
  Music* m = Instance();
  // The flag is set at the head of TrackChangeRoutine, before the delay, so a call during the
  // opening silence starts nothing new.
  if (!m->playing) m->StartNextTrack();
}

// Prefers the track named by the level's package; with no package, no name or no match it falls
// back to the ordinary rotation.
void Music::BeginLevel(const std::string& levelName) {
  Music* m = Instance();
  const PackageData* pack = PackageDataHelper::GetPackageDataByLevel(levelName);
  AudioClip* own = pack ? m->FindTrack(pack->m_Music) : nullptr;
  if (!own) {
    BeginPlay();
    return;
  }
  Ambience::BeginPlay();
  // The next level of the same package, or a restart: the track plays on (or
  // its first-time delay runs on) rather than starting over.
  if (m->playing && m->requested_.get() == own) return;
  // A change still waiting out its delay would otherwise wake later and replace this level's
  // track.
  m->StopCoroutine(m->trackRoutine_);
  PlayTrack(own);
}

AudioClip* Music::FindTrack(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& t : m_Tracks)
    if (AudioClip* c = t.get(); c && c->name() == name) return c;
  return nullptr;
}

// Overwrites the routine handle without stopping what it held; BeginLevel stops that first.
void Music::PlayTrack(AudioClip* track) {
  Music* m = Instance();
  m->trackRoutine_ = m->StartCoroutine(m->TrackChangeRoutine(track));
}

void Music::FadeoutMusic() {
  Music* m = Instance();
  if (!m) return;
  Ambience::FadeOut();
  AudioSource* pingSource = m->ping.get();
  AudioSource* pongSource = m->pong.get();
  // Moves the mixer towards the idle source, which is stopped first, so the audible one fades into
  // silence instead of into another track.
  if (m->state) {
    if (pingSource) pingSource->Stop();
    m->left.TransitionTo(m->transitionDuration);
    m->StartDelayedStop(true);
    m->state = false;
  } else {
    if (pongSource) pongSource->Stop();
    m->StartDelayedStop(false);
    m->right.TransitionTo(m->transitionDuration);
    m->state = true;
  }
}

AudioSource* Music::MakeSource(const char* name, const fp::audio::AudioMixerGroup& output) {
  fp::GameObject* go = fp::GameObject::CreateChild(name, transform());
  go->transform()->SetPosition({0, 0, 0});
  auto* s = go->AddComponent<AudioSource>();
  s->loop = true;
  s->playOnAwake = false;
  s->outputAudioMixerGroup = output;
  return s;
}

void Music::OnInstanceLoad() {
  playing = false;
  fristTime = true;
  // Shuffles in place from the end. With three tracks, slot 2 swaps with one of 0 to 2, then slot
  // 1 with 0 or 1. This relies on Random::Range leaving out its upper bound.
  for (int i = int(m_Tracks.size()) - 1; i >= 1; --i)
    std::swap(m_Tracks[size_t(i)], m_Tracks[size_t(Random::Range(0, i + 1))]);
  // One before the start, because NextTrackRoutine advances before it picks.
  trackIndex = -1;
  if (!ping) ping = MakeSource("Ping", odd);
  if (!pong) pong = MakeSource("Pong", even);
  StopAllCoroutines();
  // Must come after StopAllCoroutines(), which would end it too.
  StartCoroutine(FollowRoutine());
  auto cb = fp::Callback<fp::Scene, fp::LoadSceneMode>::Bind(this, &Music::OnSceneLoaded);
  // Removing first keeps a repeated load from subscribing twice and changing tracks twice per
  // scene.
  fp::SceneManager::sceneLoaded().Remove(cb);
  fp::SceneManager::sceneLoaded().Add(cb);
}

fp::Routine Music::FollowRoutine() {
  for (;;) {
    // Ping and Pong are children of this object, so they move along with it.
    transform()->SetPosition(Sonorize2D::cameraPosition());
    co_await fp::WaitForSeconds{1.0f};
  }
}

void Music::OnSceneLoaded(fp::Scene, fp::LoadSceneMode) {
  if (!m_AutoChangeTracks) return;
  // Only the track change restarts: the camera follow and the pending stops
  // of the old source keep running.
  StopCoroutine(trackRoutine_);
  StartNextTrack();
}

void Music::StartNextTrack() { trackRoutine_ = StartCoroutine(NextTrackRoutine()); }

fp::Routine Music::NextTrackRoutine() {
  if (m_Tracks.empty()) co_return;
  // Wraps round: three tracks play as 0, 1, 2, 0. The empty list was turned away above, as it
  // would make the modulus zero.
  trackIndex = (trackIndex + 1) % int(m_Tracks.size());
  co_await TrackChangeRoutine(m_Tracks[size_t(trackIndex)]);
}

void Music::Give(AudioSource* source, AudioClip* track) {
  if (!source) return;
  source->clip = track;
  source->Play();
}

// The track is taken by value as a reference object, so the coroutine owns its copy across the
// waits.
fp::Routine Music::TrackChangeRoutine(fp::Ref<AudioClip> track) {
  playing = true;
  requested_ = track;
  if (fristTime) {
    co_await fp::WaitForSecondsRealtime{fristTimeDelay};
    for (;;) {
      const BoolVariable* hold = m_HoldFirstTrackWhile.get();
      if (!hold || !hold->Value()) break;
      co_await fp::NextFrame{};
    }
    // Cleared only once waited out: a change that replaces this one during the
    // delay (a level left within its first seconds) waits it again rather than
    // ending the silence at once.
    fristTime = false;
  }
  AudioClip* clip = track.get();
  // If the clip is gone after the wait, the sources and state stay as they were.
  if (!clip) co_return;
  if (state) {
    CancelDelayedStop(false);  // Ping is reused: its old stop must not cut the new track
    Give(ping.get(), clip);
    left.TransitionTo(transitionDuration);
    StartDelayedStop(true);
    state = false;
  } else {
    // Pong is the one reused here, so its pending stop is dropped for the same reason.
    CancelDelayedStop(true);
    Give(pong.get(), clip);
    StartDelayedStop(false);
    right.TransitionTo(transitionDuration);
    state = true;
  }
}

void Music::StartDelayedStop(bool pongSource) {
  // Keeps at most one stop pending per source; slot 0 is Ping's and slot 1 is Pong's.
  CancelDelayedStop(pongSource);
  pendingStop_[pongSource ? 1 : 0] = StartCoroutine(DelayedStop(pongSource ? pong : ping));
}

void Music::CancelDelayedStop(bool pongSource) {
  fp::Coroutine& c = pendingStop_[pongSource ? 1 : 0];
  if (c) StopCoroutine(c);
  c = {};
}

fp::Routine Music::DelayedStop(fp::Ref<AudioSource> source) {
  // The extra tenth of a second lets the crossfade finish first: a transition of 2 seconds stops
  // the old source after 2.1.
  co_await fp::WaitForSecondsRealtime{transitionDuration + 0.1f};
  if (AudioSource* s = source.get()) s->Stop();
}

void SimpleJukebox::Reflect(fp::TypeBuilder<SimpleJukebox>& t) {
  t.Field("m_Sounds", &SimpleJukebox::m_Sounds)
      .Field("m_SoundsVolume", &SimpleJukebox::m_SoundsVolume)
      .Field("m_TimeBetweenSounds", &SimpleJukebox::m_TimeBetweenSounds);
}

void SimpleJukebox::OnEnable() { StartCoroutine(Loop()); }
// Ends the loop, so enabling again does not leave two running.
void SimpleJukebox::OnDisable() { StopAllCoroutines(); }

fp::Routine SimpleJukebox::Loop() {
  for (;;) {
    // Rebuilt each round, so changes to m_Sounds count from the next sound on.
    std::vector<AudioClip*> clips;
    for (auto& c : m_Sounds) clips.push_back(c.get());
    Sonorize2D::Play(clips, transform()->position(), m_SoundsVolume, 0.0f, {});
    // The interval runs from the call to Play, not from the end of the clip.
    co_await fp::WaitForSeconds{m_TimeBetweenSounds};
  }
}

}  // namespace fp::game
