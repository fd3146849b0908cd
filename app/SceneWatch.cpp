/*
 * Compares the active scene's name with the target at each frame end; the first match fixes the
 * frame and thereby the exit code.
 */
#include "app/SceneWatch.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace fp {

void SceneWatch::OnFrameEnd() {
  if (reached()) return;
  const Scene active = SceneManager::GetActiveScene();
  if (!active.isLoaded() || active.name() != scene_) return;
  Engine& engine = Engine::Current();
  frame_ = engine.time().frameCount;
  Log::Info("[INFO] [APP] Scene \"{}\" reached at frame {}", scene_, frame_);
  // Skipped when a quit is already pending, so this 0 cannot replace its code.
  if (!engine.app().quitRequested) Application::Quit(0);
}

int SceneWatch::ExitCode(int appExitCode) const {
  if (reached()) return appExitCode;
  return appExitCode != 0 ? appExitCode : kNotReached;
}

}  // namespace fp
