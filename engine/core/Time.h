#pragma once
// Frame clock. The context owns one TimeState; the Time facade reads the current
// context's. Game time scales with timeScale and is capped per frame; real time
// (unscaled, realtimeSinceStartup) runs on whatever clock the context was given:
// the wall clock in a window, a virtual clock that advances a fixed step per frame
// in tests and headless runs.

#include <chrono>
#include <memory>

namespace fp {

class Clock {
public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary origin.
  virtual double Now() = 0;
  // Called once at the start of every frame (the virtual clock advances here).
  virtual void BeginFrame() {}
  virtual bool isVirtual() const { return false; }
};

class RealClock final : public Clock {
public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

class VirtualClock final : public Clock {
public:
  explicit VirtualClock(double step) : step_(step) {}
  double Now() override { return now_; }
  void BeginFrame() override { now_ += step_; }
  bool isVirtual() const override { return true; }
  void Advance(double seconds) { now_ += seconds; }
  double step() const { return step_; }
  void SetStep(double s) { step_ = s; }

private:
  double step_;
  double now_ = 0;
};

struct TimeState {
  double time = 0;                 // game seconds since start, at the start of this frame
  double unscaledTime = 0;
  double realtimeSinceStartup = 0; // read at frame start (virtual) or live (real clock)
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  int frameCount = 0;
  int targetFrameRate = -1;        // <= 0: uncapped
  bool inFixedStep = false;
};

// The facade the game reads (the spellings of the game code: Time::deltaTime()).
class Time {
public:
  static float deltaTime();         // fixedDeltaTime inside a fixed step
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();  // live: advances within a frame on the real clock
  // Frames are not paced by a real clock (headless runs): work that waits on a
  // thread should finish within the frame, or the wait would cost as many frames
  // as the machine's speed gives and runs would not repeat.
  static bool isVirtualClock();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static int frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace fp
