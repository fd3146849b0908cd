#include "game/input/InputContext.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "game/Shell/ContextSlot.h"
#include "game/flow/Input.h"

#include <cmath>
#include <string>

namespace fp::game {

namespace {

ContextSlot<InputContext> g_controls;
bool g_hideCursor = true;
bool g_isInstantiated = false;
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add([] {
                                                  g_hideCursor = true;
                                                  g_isInstantiated = false;
                                                }),
                                                true);

// The controller axes of the input settings that detection watches, in order.
constexpr const char* kAxisNames[] = {"J0", "J1", "J2", "J3", "J4", "J5", "J6", "J7"};

// The layout of key codes (KeyCode.h): keyboard keys, then mouse buttons, then
// controller buttons.
constexpr int kFirstMouseCode = int(fp::KeyCode::Mouse0);
constexpr int kFirstControllerCode = int(fp::KeyCode::JoystickButton0);

}  // namespace

void InputContext::Reflect(fp::TypeBuilder<InputContext>& t) {
  t.Field("input", &InputContext::input).Field("mousePosition", &InputContext::mousePosition);
}

bool InputContext::hideCursor() { return g_hideCursor; }
void InputContext::SetHideCursor(bool hide) { g_hideCursor = hide; }
bool InputContext::isInstantiated() { return g_isInstantiated; }
InputContext* InputContext::controls() { return g_controls.get(); }

InputContext* InputContext::Instance() {
  if (InputContext* c = g_controls.get()) return c;
  // One made by an earlier call whose handle was dropped, or one placed in a scene.
  if (InputContext* found = fp::FindObjectOfType<InputContext>(true)) {
    g_controls = found;
    g_isInstantiated = true;
    return found;
  }
  fp::Log::Info("Instantiating ControlsInputChoice");
  fp::GameObject* go = fp::GameObject::Create("ControlsInputChoice");
  go->SetHideFlags(fp::HideFlags::HideInHierarchy | fp::HideFlags::DontSave);
  fp::Object::DontDestroyOnLoad(go);
  InputContext* c = go->AddComponent<InputContext>();
  g_controls = c;
  g_isInstantiated = true;
  return c;
}

InputContext::InputType InputContext::inputChoice() { return Instance()->input; }

void InputContext::SetCursor(bool visible) {
  if (!g_hideCursor || fp::Input::cursorVisible() == visible) return;
  fp::Input::SetCursorVisible(visible);
}
void InputContext::HideCursor() { SetCursor(false); }
void InputContext::ShowCursor() { SetCursor(true); }

void InputContext::Awake() {
  input = InputType::Touch;
  HideCursor();
  std::string missing;
  for (const char* axis : kAxisNames)
    if (!fp::Input::IsAxisSetUp(axis)) missing += (missing.empty() ? "" : ", ") + std::string(axis);
  if (!missing.empty())
    fp::Log::Warning("[WARN] [INPUT] The input settings have no axis {}: sticks and triggers read there do not "
                     "tell that a controller is in use",
                     missing);
}

void InputContext::Update() {
  if (Input::touchCount() > 0) {
    input = InputType::Touch;
    HideCursor();
  } else if (Input::anyKeyDown()) {
    // The gate is open (it reported the press): the device layer names the
    // lowest code that went down, so keys win over mouse and controller buttons.
    const int code = int(fp::Input::FirstKeyDown());
    if (code >= kFirstControllerCode) {
      input = InputType::Joystick;
      HideCursor();
    } else if (code >= kFirstMouseCode) {
      input = InputType::Keyboard;
      ShowCursor();
      return;  // the cursor is up; where the mouse stands is noted once it moves
    } else if (code > 0) {
      input = InputType::Keyboard;
      HideCursor();
    }
  } else {
    // An axis the settings lack would report itself as an error every run.
    for (const char* axis : kAxisNames)
      if (fp::Input::IsAxisSetUp(axis) && std::fabs(Input::GetAxis(axis)) > kAxisThreshold) {
        input = InputType::Joystick;
        HideCursor();
        break;
      }
  }

  // While a transition holds input back the gate reports the mouse at (0, 0):
  // comparing with that would show the cursor at every scene change (and again
  // when input comes back), though the mouse never moved.
  if (!g_hideCursor || !Input::enableInput()) return;
  const fp::Vector2 now = Input::mousePosition();
  const fp::Vector2 d = now - mousePosition;
  if (d.x * d.x + d.y * d.y > kCursorRevealSqrDistance) {
    mousePosition = now;
    ShowCursor();
  }
}

}  // namespace fp::game
