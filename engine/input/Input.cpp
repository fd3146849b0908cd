/*
 * Answers static input queries by looking up the input service of the current engine context on
 * each call and passing the question on, so no state lives here. Held, pressed, pointer and touch
 * queries read the service's frame state directly, while named axes and buttons go through the
 * service itself, which also logs names it cannot find. Without a service the setters do nothing
 * and the getters return a neutral value, except GetTouch, which throws.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"

#include <stdexcept>
#include <string>

namespace fp {

namespace {
// May be null, so callers test the result. Looked up afresh each time rather than kept, so the
// answer follows whichever context is current.
InputService* Service() { return Engine::Current().GetService<InputService>(); }
}  // namespace

bool Input::GetKey(KeyCode key) {
  InputService* s = Service();
  return s && s->state().Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
  InputService* s = Service();
  return s && s->state().Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
  InputService* s = Service();
  return s && s->state().Up(key);
}
bool Input::anyKey() {
  InputService* s = Service();
  return s && s->state().anyHeld();
}
bool Input::anyKeyDown() {
  InputService* s = Service();
  return s && s->state().anyDown();
}
KeyCode Input::FirstKeyDown() {
  InputService* s = Service();
  return s ? s->state().FirstDown() : KeyCode::None;
}

bool Input::GetMouseButton(int button) {
  // The range test runs first, so MouseButtonKey is not asked for a button that does not exist.
  return button >= 0 && button < kMouseButtonCount && GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kMouseButtonCount && GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < kMouseButtonCount && GetKeyUp(MouseButtonKey(button));
}
Vector2 Input::mousePosition() {
  InputService* s = Service();
  return s ? s->state().mousePosition() : Vector2(0);
}
Vector2 Input::mouseDelta() {
  InputService* s = Service();
  return s ? s->state().mouseDelta() : Vector2(0);
}
Vector2 Input::mouseScrollDelta() {
  InputService* s = Service();
  return s ? s->state().scrollDelta() : Vector2(0);
}
bool Input::mousePresent() {
  InputService* s = Service();
  return s && s->mousePresent();
}

int Input::touchCount() {
  InputService* s = Service();
  return s ? int(s->state().touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
  InputService* s = Service();
  // Without a service the count is 0, so every index throws below and `s` is not null at the
  // return.
  int count = s ? int(s->state().touches().size()) : 0;
  if (index < 0 || index >= count)
    throw std::out_of_range("Input.GetTouch(" + std::to_string(index) + "): touchCount is " + std::to_string(count));
  return s->state().touches()[index];
}
std::vector<Touch> Input::touches() {
  InputService* s = Service();
  return s ? s->state().touches() : std::vector<Touch>{};
}
bool Input::touchSupported() {
  InputService* s = Service();
  return s && s->touchSupported();
}
bool Input::multiTouchEnabled() {
  InputService* s = Service();
  // Without a service this reports the default, which is on.
  return !s || s->state().multiTouch();
}
void Input::SetMultiTouchEnabled(bool enabled) {
  if (InputService* s = Service()) s->state().SetMultiTouch(enabled);
}

float Input::GetAxis(std::string_view name) {
  InputService* s = Service();
  return s ? s->Axis(name) : 0.f;
}
float Input::GetAxisRaw(std::string_view name) {
  InputService* s = Service();
  return s ? s->AxisRaw(name) : 0.f;
}
bool Input::GetButton(std::string_view name) {
  InputService* s = Service();
  return s && s->Button(name);
}
bool Input::GetButtonDown(std::string_view name) {
  InputService* s = Service();
  return s && s->ButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  InputService* s = Service();
  return s && s->ButtonUp(name);
}

bool Input::IsAxisSetUp(std::string_view name) {
  InputService* s = Service();
  // Asks the state rather than the service's own Axis, which would log an error for a missing
  // name.
  return s && s->state().Axis(name).has_value();
}

std::vector<std::string> Input::GetJoystickNames() {
  InputService* s = Service();
  // An entry can be empty: positions follow controller slots, and a free slot below a used one
  // keeps its place.
  return s ? s->controllerNames() : std::vector<std::string>{};
}

bool Input::cursorVisible() {
  InputService* s = Service();
  return !s || s->cursorVisible();
}
void Input::SetCursorVisible(bool visible) {
  if (InputService* s = Service()) s->SetCursorVisible(visible);
}

}  // namespace fp
