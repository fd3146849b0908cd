/*
 * Runs a clock that Update moves forward while the state is Playing and that follows the wrap mode
 * at its end. stopped_ tells the two ways of standing still apart: after Stop, Play goes back to
 * the initial time, and after Pause it carries on from time_.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace fp {

void PlayableDirector::Reflect(TypeBuilder<PlayableDirector>& t) {
  t.Field("m_Duration", &PlayableDirector::m_Duration)
      .Field("m_InitialTime", &PlayableDirector::m_InitialTime)
      .Field("m_PlayOnAwake", &PlayableDirector::m_PlayOnAwake)
      .Field("m_WrapMode", &PlayableDirector::m_WrapMode)
      .Operation("Play", &PlayableDirector::Play)
      .Operation("Pause", &PlayableDirector::Pause)
      .Operation("Stop", &PlayableDirector::Stop);
}

double PlayableDirector::Clamp(double seconds) const { return std::clamp(seconds, 0.0, duration()); }

void PlayableDirector::Awake() { time_ = Clamp(m_InitialTime); }

void PlayableDirector::OnEnable() {
  // Play on awake means on the first enable: a director switched off and on
  // again later keeps whatever state the game left it in.
  if (autoPlayed_) return;
  // Set even when m_PlayOnAwake is off, so switching that on after the first enable starts
  // nothing.
  autoPlayed_ = true;
  if (m_PlayOnAwake) Play();
}

void PlayableDirector::Play() {
  if (stopped_) time_ = Clamp(m_InitialTime);
  stopped_ = false;
  state_ = PlayState::Playing;
}

void PlayableDirector::Pause() { state_ = PlayState::Paused; }

void PlayableDirector::Stop() {
  state_ = PlayState::Paused;
  stopped_ = true;
  time_ = Clamp(m_InitialTime);
}

// std::clamp does not bring NaN into range, so any non-finite value is turned into 0 first.
void PlayableDirector::SetTime(double seconds) { time_ = Clamp(std::isfinite(seconds) ? seconds : 0.0); }

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing) return;
  const double end = duration();
  const double next = time_ + Time::deltaTime();
  if (next < end) {
    time_ = next;
    return;
  }
  switch (m_WrapMode) {
    case DirectorWrapMode::Hold:
      time_ = end;
      break;
    case DirectorWrapMode::Loop:
      // With a duration of 10, a step from 9.75 to 10.25 goes on at 0.25. A zero duration is
      // handled apart because fmod by 0 gives NaN.
      time_ = end > 0 ? std::fmod(next, end) : 0.0;
      break;
    case DirectorWrapMode::None:
      Stop();
      break;
  }
}

}  // namespace fp
