#pragma once
// --until-scene NAME: ends the run at the end of the first frame in which the
// scene NAME is loaded and the active scene, asking the application to quit
// with code 0 (unless something asked to quit already). ExitCode turns the end
// of the run into the executable's exit code, as CompletionWatch does for
// --until-complete: menu walk-throughs end where they were meant to arrive.

#include "engine/core/EngineService.h"

#include <string>

namespace fp {

class SceneWatch final : public EngineService {
public:
  static constexpr int kNotReached = 3;  // the run ended (frames ran out, or a quit) before the scene was active
  explicit SceneWatch(std::string scene) : scene_(std::move(scene)) {}

  const char* serviceName() const override { return "SceneWatch"; }
  void OnFrameEnd() override;

  bool reached() const { return frame_ > 0; }
  int reachedFrame() const { return frame_; }
  const std::string& scene() const { return scene_; }

  // A run that reached the scene keeps `appExitCode` (0 unless an error quit
  // came first); one that did not is kNotReached, or the error code it quit with.
  int ExitCode(int appExitCode) const;

private:
  std::string scene_;
  int frame_ = 0;
};

}  // namespace fp
