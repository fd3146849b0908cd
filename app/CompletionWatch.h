#pragma once
// --until-complete: ends the run as soon as a level has been completed. At the
// end of every frame it reads the game's completion count
// (fp::game::LevelCompletion) and, on the first completion, asks the
// application to quit with code 0 (unless something asked to quit already).
// ExitCode then turns the end of the run into the executable's exit code.

#include "engine/core/EngineService.h"

#include <string>

namespace fp {

class CompletionWatch final : public EngineService {
public:
  static constexpr int kNotCompleted = 3;  // the run ended (frames ran out, or a quit) before any completion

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
  int frame_ = 0;
  std::string scene_;
};

}  // namespace fp
