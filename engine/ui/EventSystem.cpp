/*
 * Runs the UI's frame step: canvases are laid out, an input module is chosen, and that module
 * processes the frame. It also holds the selection, which changes through SetSelectedGameObject,
 * and gathers sorted raycast hits for a pointer. A null current_ means that no module has been
 * chosen yet, and inputModule then falls back to the built-in one.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UITypes.h"

#include <algorithm>

namespace fp {

namespace {
EventSystem* g_current = nullptr;
}

EventSystem& EventSystem::Install(Engine& engine) { return *engine.AddService(std::make_unique<EventSystem>()); }

EventSystem* EventSystem::current() { return g_current; }

EventSystem::EventSystem() : module_(*this) {
  RegisterUITypes();
  g_current = this;
}

EventSystem::~EventSystem() {
  // A system made later may have taken the slot, and must keep it.
  if (g_current == this) g_current = nullptr;
}

// Called every UI step, so a renderer that appears late is still picked up; once hooked it returns
// at once.
void EventSystem::HookRenderer() {
  if (render_) return;
  render_ = RenderService::Current();
  if (!render_) return;
  overlayHandle_ = render_->AddOverlayPass([](OverlayBatch& batch, int w, int h) { CanvasUpdate::Refresh(&batch, w, h); });
}

void EventSystem::OnUIEvents() {
  HookRenderer();
  RenderWorld& rw = RenderWorld::Current();
  // Runs before the enabled test, so layout goes on while input is off. The null batch means
  // nothing is drawn here.
  CanvasUpdate::Refresh(nullptr, rw.screenWidth(), rw.screenHeight());
  if (!enabled_) return;
  ChooseInputModule();
  inputModule().Process();
}

PointerInputModule& EventSystem::AddInputModule(std::unique_ptr<PointerInputModule> module) {
  added_.push_back(std::move(module));
  return *added_.back();
}

void EventSystem::ChooseInputModule() {
  // Every module is updated, not just the current one, before any is asked whether it wants to
  // take over.
  module_.UpdateModule();
  for (auto& m : added_) m->UpdateModule();
  for (auto& m : added_)
    if (m->IsModuleSupported() && m->ShouldActivateModule()) {
      ChangeInputModule(m.get());
      return;
    }
  // The engine's own module is only the fallback: it gives way to any supported one.
  if (current_ && current_ != &module_ && current_->IsModuleSupported()) return;
  for (auto& m : added_)
    if (m->IsModuleSupported()) {
      ChangeInputModule(m.get());
      return;
    }
  ChangeInputModule(&module_);
}

void EventSystem::ChangeInputModule(PointerInputModule* next) {
  if (next == current_) return;
  // On the first choice there is no old module, so only the activation runs.
  if (current_) current_->DeactivateModule();
  current_ = next;
  current_->ActivateModule();
}

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled_) inputModule().Deactivate();
}

void EventSystem::OnShutdown() {
  // Must come before added_ is cleared, as the current module may be owned by it.
  inputModule().Deactivate();
  current_ = nullptr;
  added_.clear();
  // render_ is a plain pointer, so it is used only if that renderer is still the current one.
  if (render_ && overlayHandle_ && RenderService::Current() == render_) render_->RemoveOverlayPass(overlayHandle_);
  render_ = nullptr;
  overlayHandle_ = 0;
  selected_ = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
  if (selecting_) {
    Log::Error("[ERROR] [UI] Attempting to select {} while already selecting an object", go ? go->name() : "nothing");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData local(this);
  BaseEventData& e = data ? *data : local;
  // During OnDeselect selected_ still names the old object; by OnSelect it names the new one.
  if (GameObject* old = selected_.get()) ExecuteEvents::Execute(old, e, &IDeselectHandler::OnDeselect, "OnDeselect");
  selected_ = go;
  if (go) ExecuteEvents::Execute(go, e, &ISelectHandler::OnSelect, "OnSelect");
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed, BaseEventData& data) {
  // Compares the object that handles selection, not the one hit: pressing a label inside the
  // selected button keeps the button selected.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
  if (selectable != selected_.get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  for (BaseRaycaster* r : BaseRaycaster::all())
    if (r->isActiveAndEnabled()) r->Raycast(data, results);
  // Higher priority wins, then greater depth, then shorter distance: at equal priority, depth 5
  // precedes depth 3 even if farther away. Full ties keep raycaster order.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingPriority != b.sortingPriority) return a.sortingPriority > b.sortingPriority;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  for (size_t i = 0; i < results.size(); ++i) results[i].index = int(i);
}

}  // namespace fp
