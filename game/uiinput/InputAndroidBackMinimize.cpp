#include "game/uiinput/InputAndroidBackMinimize.h"

#include "engine/assets/Reflect.h"
#include "engine/input/KeyCode.h"
#include "game/flow/Input.h"
#include "game/uiinput/OpenDropdowns.h"
#include "game/uiinput/PressButtonWhenAndroidBackIsPressed.h"

namespace fp::game {

namespace {

std::function<void()>& MoveTaskToBack() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void InputAndroidBackMinimize::Reflect(fp::TypeBuilder<InputAndroidBackMinimize>&) {}

void InputAndroidBackMinimize::AutoCreateInstance() { Instance(); }

void InputAndroidBackMinimize::SetMoveTaskToBack(std::function<void()> moveTaskToBack) {
  MoveTaskToBack() = std::move(moveTaskToBack);
}

bool InputAndroidBackMinimize::canMoveTaskToBack() { return static_cast<bool>(MoveTaskToBack()); }

void InputAndroidBackMinimize::Update() {
  if (!fp::game::Input::GetKeyDown(fp::KeyCode::Escape)) return;
  // Back buttons may run before or after this in the frame: one that took the
  // key, or one still waiting to take it, keeps the application in front.
  if (PressButtonWhenAndroidBackIsPressed::handledThisFrame()) return;
  for (const auto& b : PressButtonWhenAndroidBackIsPressed::precedenceList())
    if (b) return;
  if (OpenDropdowns::any()) return;
  if (const auto& hook = MoveTaskToBack()) hook();
}

}  // namespace fp::game
