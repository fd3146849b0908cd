#include "app/CompletionWatch.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/LevelCompletion.h"

namespace fp {

void CompletionWatch::OnFrameEnd() {
  if (completed() || game::LevelCompletion::count() <= 0) return;
  Engine& engine = Engine::Current();
  frame_ = engine.time().frameCount;
  scene_ = game::LevelCompletion::lastScene();
  Log::Info("[INFO] [APP] Level \"{}\" completed at frame {}", scene_, frame_);
  if (!engine.app().quitRequested) Application::Quit(0);
}

int CompletionWatch::ExitCode(int appExitCode) const {
  if (completed()) return appExitCode;
  return appExitCode != 0 ? appExitCode : kNotCompleted;
}

}  // namespace fp
