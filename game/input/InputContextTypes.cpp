#include "game/input/InputContextTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "game/input/FocusMark.h"
#include "game/input/InputContext.h"
#include "game/input/InputContextImage.h"
#include "game/input/InputContextObjects.h"
#include "game/input/InputContextSwapBase.h"

namespace fp::game {

void RegisterInputContextTypes() {
  auto& r = TypeRegistry::Get();
  r.Register<InputContext>();
  r.Register<InputContextSwapBase>();
  r.Register<InputContextImage>();
  r.Register<InputContextObjects>();
  r.Register<FocusMark>();
}

void RegisterInputContextStartupHooks(fp::Engine& engine) {
  // Nothing else may ask for the kind of input in a scene without hint pictures;
  // made here, the context hides and shows the cursor from the first scene on.
  engine.startup().Register(fp::StartupPhase::AfterFirstSceneLoad, fp::startup::kInputContext,
                            "InputContext.Instance", [] { InputContext::Instance(); });
}

}  // namespace fp::game
