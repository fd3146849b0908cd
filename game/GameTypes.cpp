#include "game/GameTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animbind/RenderAnimationBindings.h"

#include "game/Locate/LocateTypes.h"
#include "game/Shell/ShellTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/display/DisplayTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/input/InputContextTypes.h"
#include "game/level/LevelTypes.h"
#include "game/progress/ProgressTypes.h"
#include "game/uinav/UiNavTypes.h"
#include "game/uiinput/UiInputTypes.h"
#include "game/util/UtilTypes.h"

namespace fp::game {

void RegisterGameTypes() {
  fp::RegisterAnimationTypes();  // animators and clips appear in the game's scenes
  // Clips drive sprites, colours, alphas and material values; particles draw.
  fp::RegisterRenderAnimationBindings();
  RegisterShellTypes();
  RegisterUtilTypes();
  RegisterLocateTypes();
  RegisterProgressTypes();
  RegisterAudioTypes();
  RegisterUiNavTypes();
  RegisterFlowTypes();
  RegisterLevelTypes();
  RegisterDisplayTypes();
  RegisterInputContextTypes();
  RegisterUiInputTypes();
}

void RegisterStartupHooks(Engine& engine) {
  // Modules add their hooks here as they arrive (sound mixers, level records, ...).
  RegisterProgressStartupHooks(engine);
  RegisterAudioStartupHooks(engine);
  RegisterFlowStartupHooks(engine);
  RegisterDisplayStartupHooks(engine);
  RegisterInputContextStartupHooks(engine);
  RegisterUiInputStartupHooks(engine);
}

}  // namespace fp::game
