#include "game/uiinput/UiInputTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "game/uiinput/HighlightOnInput.h"
#include "game/uiinput/InputAndroidBackMinimize.h"
#include "game/uiinput/InvokeEventsOnInput.h"
#include "game/uiinput/PressButtonWhenAndroidBackIsPressed.h"
#include "game/uiinput/StandaloneTouchscreen.h"

namespace fp::game {

void RegisterUiInputTypes() {
  auto& r = TypeRegistry::Get();
  r.Register<HighlightOnInput>();
  r.Register<PressButtonWhenAndroidBackIsPressed>();
  r.Register<InputAndroidBackMinimize>();
  r.Register<InvokeEventsOnInput>();
  r.Register<StandaloneTouchscreen>();
}

void RegisterUiInputStartupHooks(fp::Engine& engine) {
  engine.startup().Register(fp::StartupPhase::AfterFirstSceneLoad, fp::startup::kBackButton,
                            "InputAndroidBackMinimize.AutoCreateInstance",
                            [] { InputAndroidBackMinimize::AutoCreateInstance(); });
}

}  // namespace fp::game
