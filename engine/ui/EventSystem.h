#pragma once
// The UI's service: at the UI-events step it lays the canvases out (so the pointer
// meets this frame's rectangles) and runs the pointer input module; at the render
// step the renderer's overlay pass draws the canvases. One per context:
//   fp::EventSystem::Install(engine);   // after the render and input services
// Registers the UI types with the loaders when made.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RaycastResult.h"

#include <memory>
#include <vector>

namespace fp {

class BaseEventData;
class Engine;
class GameObject;
class PointerEventData;
class RenderService;

class EventSystem final : public EngineService {
public:
  static EventSystem& Install(Engine& engine);
  // The current context's event system, or null.
  static EventSystem* current();

  EventSystem();
  ~EventSystem() override;
  const char* serviceName() const override { return "EventSystem"; }
  void OnUIEvents() override;
  void OnShutdown() override;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselect goes to the old object, select to the new one; a change requested from
  // inside a select or deselect handler is refused with an error.
  void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);
  // Deselects when a press lands on something other than the selection.
  void DeselectIfSelectionChanged(GameObject* pressed, BaseEventData& data);
  bool alreadySelecting() const { return selecting_; }

  // Whether a tracked pointer (default: the left mouse button) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const {
    return (current_ ? *current_ : module_).IsPointerOverGameObject(pointerId);
  }
  // Hits of every enabled raycaster, sorted (RaycastResult).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }
  bool sendNavigationEvents() const { return sendNavigationEvents_; }
  void SetSendNavigationEvents(bool on) { sendNavigationEvents_ = on; }

  // Input modules. The engine's own pointer module is always there; others are
  // added (the game adds its own at start-up) and tried in the order added. Each
  // frame every module gets UpdateModule; the first added module that is
  // supported and asks to be active (ShouldActivateModule) becomes the current
  // one; when none asks, the current added module stays while it is supported,
  // else the first supported added module takes over, else the engine's own
  // (which gives way as soon as an added module is supported). A change
  // deactivates the old module and activates the new one; then the current one
  // processes the frame.
  PointerInputModule& AddInputModule(std::unique_ptr<PointerInputModule> module);
  // The current module (the engine's own until another has been chosen).
  PointerInputModule& inputModule() { return current_ ? *current_ : module_; }
  PointerInputModule& defaultInputModule() { return module_; }

  // Off: no pointer or key events are sent (pointers tracked so far are released
  // first); canvases still lay out and draw. The game switches it off while a
  // scene transition covers the screen.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

private:
  void HookRenderer();
  void ChooseInputModule();
  void ChangeInputModule(PointerInputModule* next);
  PointerInputModule module_;
  std::vector<std::unique_ptr<PointerInputModule>> added_;
  PointerInputModule* current_ = nullptr;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  int pixelDragThreshold_ = 10;
  bool sendNavigationEvents_ = true;
  bool enabled_ = true;
  RenderService* render_ = nullptr;
  int overlayHandle_ = 0;
};

}  // namespace fp
