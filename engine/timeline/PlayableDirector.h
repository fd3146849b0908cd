#pragma once
// Plays a level's cinematic: a clock of `duration` seconds that advances by game
// time while playing. Only the clock exists so far: the tracks it will drive
// (animation, activation, audio, the game's own clips) arrive with the
// cinematics work; until then the duration is authored on the director itself,
// and code that only needs to know how far an intro has run (the level
// controller opening its HUD near the end) reads `time()` and `duration()`.
//   {"type": "PlayableDirector", "fields": {"m_Duration": 10, "m_PlayOnAwake": true,
//                                           "m_InitialTime": 0, "m_WrapMode": 0}}
//
// - Playing: each Update adds Time::deltaTime() (scaled game time; nothing while
//   the time scale is 0). The first advance happens in the first Update after Play.
// - At the end: Hold keeps time at `duration` and stays playing; Loop wraps time
//   back into [0, duration); None stops (time back to the initial time, paused).
// - Pause keeps time; Stop pauses and puts time back to the initial time; Play
//   from a stop starts at the initial time, from a pause where it was.
// - While the component is disabled or its object inactive, time does not move.

#include "engine/core/Behaviour.h"

namespace fp {

enum class PlayState : int { Paused = 0, Playing = 1 };
// Numbers as authored in files.
enum class DirectorWrapMode : int { Hold = 0, Loop = 1, None = 2 };

class PlayableDirector : public Behaviour {
  FP_OBJECT(PlayableDirector, Behaviour)
public:
  static void Reflect(TypeBuilder<PlayableDirector>& t);

  void Play();
  void Pause();
  void Stop();

  PlayState state() const { return state_; }
  // Seconds from the start of the cinematic.
  double time() const { return time_; }
  // Jumps without changing the state; clamped to [0, duration].
  void SetTime(double seconds);
  double duration() const { return m_Duration > 0 ? m_Duration : 0.0; }
  void SetDuration(double seconds) { m_Duration = seconds; }
  double initialTime() const { return m_InitialTime; }
  void SetInitialTime(double seconds) { m_InitialTime = seconds; }
  bool playOnAwake() const { return m_PlayOnAwake; }
  void SetPlayOnAwake(bool on) { m_PlayOnAwake = on; }
  DirectorWrapMode extrapolationMode() const { return m_WrapMode; }
  void SetExtrapolationMode(DirectorWrapMode mode) { m_WrapMode = mode; }

protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

private:
  double Clamp(double seconds) const;

  double m_Duration = 0;      // seconds
  double m_InitialTime = 0;   // seconds; where Play starts after a stop
  bool m_PlayOnAwake = true;  // plays when first enabled
  DirectorWrapMode m_WrapMode = DirectorWrapMode::Hold;

  PlayState state_ = PlayState::Paused;
  double time_ = 0;
  bool stopped_ = true;  // the next Play starts from the initial time
  bool autoPlayed_ = false;
};

}  // namespace fp
