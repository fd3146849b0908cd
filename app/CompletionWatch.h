#pragma once
// --until-complete: ends the run as soon as a level has been completed. At the
// end of every frame it reads the game's completion count
// (fp::game::LevelCompletion) and, on the first completion, asks the
// application to quit with code 0 (unless something asked to quit already).
// ExitCode then turns the end of the run into the executable's exit code.
// A tail (seconds of the run's real time, virtual when headless) keeps the run
// going after the completion, so that what the completion starts (the flag's
// sound, the first frames of the ending) is in an --audio-out capture or a
// screenshot; it stays shorter than the pause before the next level loads.

#include "engine/core/EngineService.h"

#include <string>

namespace fp {

class CompletionWatch final : public EngineService {
public:
  static constexpr int kNotCompleted = 3;  // the run ended (frames ran out, or a quit) before any completion
  explicit CompletionWatch(double tailSeconds = 0) : tail_(tailSeconds) {}

  const char* serviceName() const override { return "CompletionWatch"; }
  void OnFrameEnd() override;

  bool completed() const { return frame_ > 0; }
  int completedFrame() const { return frame_; }
  const std::string& completedScene() const { return scene_; }

  // The exit code of a run that ended with the application's `appExitCode`:
  // a completed run keeps it (0 unless an error quit came first); a run that
  // ended without a completion is kNotCompleted, or the error code it quit with.
  int ExitCode(int appExitCode) const;

private:
  double tail_;
  double quitAt_ = -1;  // real time at which the tail ends; < 0 before a completion
  int frame_ = 0;
  std::string scene_;
};

}  // namespace fp
