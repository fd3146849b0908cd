#include "game/uiinput/UiInputTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "game/uiinput/HighlightOnInput.h"
#include "game/uiinput/InputAndroidBackMinimize.h"
#include "game/uiinput/InvokeEventsOnInput.h"
#include "game/uiinput/PressButtonWhenAndroidBackIsPressed.h"
#include "game/uiinput/StandaloneTouchscreen.h"
#include "game/uinav/PanelExplicitNavigation.h"

namespace fp::game {

void RegisterUiInputTypes() {
  auto& r = TypeRegistry::Get();
  r.Register<HighlightOnInput>();
  r.Register<PressButtonWhenAndroidBackIsPressed>();
  r.Register<InputAndroidBackMinimize>();
  r.Register<InvokeEventsOnInput>();
  r.Register<StandaloneTouchscreen>();
  // A panel with explicit navigation starts keys and controllers on its first
  // control through the highlight stack; the navigation library cannot depend on
  // this one, so it is handed the way in here.
  PanelExplicitNavigation::SetStartHighlight([](fp::GameObject& first, bool destroyOnDisable) {
    HighlightOnInput* highlight = first.GetComponent<HighlightOnInput>();
    if (!highlight) highlight = first.AddComponent<HighlightOnInput>();
    highlight->SetHighlight(&first);
    highlight->SetStartSelected(true);
    highlight->SetDestroyOnDisable(destroyOnDisable);
  });
}

void RegisterUiInputStartupHooks(fp::Engine& engine) {
  engine.startup().Register(fp::StartupPhase::AfterFirstSceneLoad, fp::startup::kBackButton,
                            "InputAndroidBackMinimize.AutoCreateInstance",
                            [] { InputAndroidBackMinimize::AutoCreateInstance(); });
}

}  // namespace fp::game
