#pragma once
// A headless context that loads one scene of a content folder the way the
// executable's --headless run does (the same services, app/EngineSetup.h), with
// its log captured and a data folder of its own that is removed afterwards, so
// a tool's run never touches the player's progress. One per scene checked.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace fp::tools {

struct LevelWorldOptions {
  std::string contentDir;
  int widthPx = 1280, heightPx = 720;  // the virtual screen (the executable's headless default)
  double fixedDt = 1.0 / 30.0;
};

class LevelWorld {
public:
  explicit LevelWorld(LevelWorldOptions options);
  ~LevelWorld();
  LevelWorld(const LevelWorld&) = delete;
  LevelWorld& operator=(const LevelWorld&) = delete;

  // The start-up hooks and the scene, as the executable starts; false when the
  // scene is not in the build list or its file was rejected.
  bool Start(const std::string& scene);
  void Step(int frames = 1);
  // Resizes the virtual screen as a window resize or a rotation would: the
  // display, the input's screen and the renderer's target all take the new
  // size (a headless run has no window event to tell them).
  void Resize(int widthPx, int heightPx);

  Engine& engine() { return *engine_; }
  const LogCapture& log() const { return log_; }
  const LevelWorldOptions& options() const { return options_; }

private:
  LevelWorldOptions options_;
  std::string dataDir_;
  LogCapture log_;  // before the engine: loading logs too
  std::unique_ptr<Engine> engine_;
};

}  // namespace fp::tools
