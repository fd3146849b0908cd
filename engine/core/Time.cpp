/*
 * Reads and sets the current context's TimeState, narrowing its doubles to float only on the way
 * out, so accumulated time keeps its precision.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace fp {
namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = T();
  // Inside a fixed step the same call yields the fixed step, 0.02 by default, so shared movement
  // code works in both kinds of update.
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::time() {
  const TimeState& t = T();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() {
  Engine& e = Engine::Current();
  // A virtual clock gives the value stored in TimeState, while a real one is asked anew.
  return static_cast<float>(e.clock().isVirtual() ? e.time().realtimeSinceStartup : e.realtimeNow());
}
bool Time::isVirtualClock() { return Engine::Current().clock().isVirtual(); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

}  // namespace fp
