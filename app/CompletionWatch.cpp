/*
 * Notes the first level completion seen at the end of a frame, then quits with code 0 once the
 * tail has passed.
 */
#include "app/CompletionWatch.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/LevelCompletion.h"

namespace fp {

void CompletionWatch::OnFrameEnd() {
  Engine& engine = Engine::Current();
  if (!completed()) {
    if (game::LevelCompletion::count() <= 0) return;
    frame_ = engine.time().frameCount;
    scene_ = game::LevelCompletion::lastScene();
    quitAt_ = Time::realtimeSinceStartup() + tail_;
    Log::Info("[INFO] [APP] Level \"{}\" completed at frame {}", scene_, frame_);
  }
  // Not an else branch: with a tail of 0 the quit comes in the same frame as the completion. An
  // earlier quit request keeps its own code.
  if (quitAt_ >= 0 && Time::realtimeSinceStartup() >= quitAt_ && !engine.app().quitRequested) {
    quitAt_ = -1;
    Application::Quit(0);
  }
}

int CompletionWatch::ExitCode(int appExitCode) const {
  if (completed()) return appExitCode;
  return appExitCode != 0 ? appExitCode : kNotCompleted;
}

}  // namespace fp
