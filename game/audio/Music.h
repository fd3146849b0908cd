#pragma once
// The soundtrack: a shuffled playlist of looping tracks on two sources, "Ping"
// and "Pong", cross-faded by moving the music mixer between the snapshots
// `left` (Ping heard) and `right` (Pong heard). A settings asset ("Music") with
// a carrier object that survives scene changes.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/Shell/RuntimeConfigurableSingletonBehavior.h"

#include <string>
#include <vector>

namespace fp::audio {
class AudioClip;
class AudioSource;
}  // namespace fp::audio

namespace fp::game {

class BoolVariable;

class Music : public RuntimeConfigurableSingletonBehavior<Music> {
  FP_OBJECT(Music, RuntimeConfigurableSingletonBehavior<Music>)
public:
  static void Reflect(fp::TypeBuilder<Music>& t);

  static void BeginPlay();
  // A level starts: the track its package names (PackageData::m_Music) when the
  // playlist holds it, picked up where it plays already (levels of one package
  // play one track on); else as BeginPlay.
  static void BeginLevel(const std::string& levelName);
  // The playlist's track of that clip name; null when none or the name is empty.
  fp::audio::AudioClip* FindTrack(const std::string& name) const;
  static void PlayTrack(fp::audio::AudioClip* track);
  static void FadeoutMusic();

  fp::audio::AudioMixerGroup odd, even;
  fp::audio::AudioMixerSnapshot left, right;
  float fristTimeDelay = 5.0f;
  // While this flag is set the first track waits on after its delay (the
  // content names IsIntroAnimation: the title over the first level plays its own
  // song, and the level's music comes in once the title is gone). None: no wait.
  fp::Ref<BoolVariable> m_HoldFirstTrackWhile;
  float transitionDuration = 2.0f;
  bool state = false;  // false: "Ping" is current
  bool m_AutoChangeTracks = false;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_Tracks;
  bool playing = false;
  bool fristTime = true;
  fp::Ref<fp::audio::AudioSource> ping, pong;
  int trackIndex = -1;

protected:
  void OnInstanceLoad() override;
  void OnStart() override {}
  void OnUpdate() override {}
  void OnApplicationQuit() override {}
  void OnApplicationPause(bool) override {}

private:
  fp::Routine FollowRoutine();
  fp::Routine NextTrackRoutine();
  fp::Routine TrackChangeRoutine(fp::Ref<fp::audio::AudioClip> track);
  fp::Routine DelayedStop(fp::Ref<fp::audio::AudioSource> source);
  void StartNextTrack();
  void StartDelayedStop(bool pongSource);
  void CancelDelayedStop(bool pongSource);
  void Give(fp::audio::AudioSource* source, fp::audio::AudioClip* track);
  void OnSceneLoaded(fp::Scene scene, fp::LoadSceneMode mode);
  fp::audio::AudioSource* MakeSource(const char* name, const fp::audio::AudioMixerGroup& output);

  fp::Coroutine trackRoutine_;
  fp::Ref<fp::audio::AudioClip> requested_;  // the track last asked for, playing or pending
  fp::Coroutine pendingStop_[2];  // [0] Ping, [1] Pong
};

class SimpleJukebox : public fp::Behaviour {
  FP_OBJECT(SimpleJukebox, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<SimpleJukebox>& t);
  std::vector<fp::Ref<fp::audio::AudioClip>> m_Sounds;
  float m_SoundsVolume = 1.0f;
  float m_TimeBetweenSounds = 0.5f;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  fp::Routine Loop();
};

}  // namespace fp::game
