/*
 * Wraps the engine's input queries behind one file-wide flag. While the flag is off, each gated
 * query returns a neutral value without asking the device layer, except for a single touch lookup,
 * which throws. The flag is read afresh on each call, so switching it takes effect from the next
 * query. Device capabilities and the multi-touch setting bypass it.
 */
#include "game/flow/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <stdexcept>

namespace fp::game {

namespace {
bool g_enableInput = true;
void ResetEnableInput() { g_enableInput = true; }
// The comma expression registers the reset and yields true, so initialising this constant during
// static initialisation does the registration. Without it, a flag left off by one context would
// carry over into the next.
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add(&ResetEnableInput), true);
}  // namespace

bool Input::enableInput() { return g_enableInput; }
void Input::SetEnableInput(bool enable) { g_enableInput = enable; }

// The flag is tested first and && short-circuits, so the device layer isn't queried while input is
// off. The other yes/no queries follow the same pattern.
bool Input::GetKey(fp::KeyCode key) { return g_enableInput && fp::Input::GetKey(key); }
bool Input::GetKeyDown(fp::KeyCode key) { return g_enableInput && fp::Input::GetKeyDown(key); }
bool Input::GetKeyUp(fp::KeyCode key) { return g_enableInput && fp::Input::GetKeyUp(key); }
bool Input::anyKey() { return g_enableInput && fp::Input::anyKey(); }
bool Input::anyKeyDown() { return g_enableInput && fp::Input::anyKeyDown(); }

bool Input::GetMouseButton(int button) { return g_enableInput && fp::Input::GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return g_enableInput && fp::Input::GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return g_enableInput && fp::Input::GetMouseButtonUp(button); }
// The neutral (0, 0) is also a real screen corner, so a caller that must tell the two apart has to
// check enableInput().
fp::Vector2 Input::mousePosition() { return g_enableInput ? fp::Input::mousePosition() : fp::Vector2(0); }
fp::Vector2 Input::mouseScrollDelta() { return g_enableInput ? fp::Input::mouseScrollDelta() : fp::Vector2(0); }

int Input::touchCount() { return g_enableInput ? fp::Input::touchCount() : 0; }
fp::Touch Input::GetTouch(int index) {
  // There is no neutral touch to return, so this throws. A loop bounded by touchCount() doesn't
  // get here, since the count is 0 while the flag is off.
  if (!g_enableInput) throw std::out_of_range("Input is disabled touchCount is 0");
  return fp::Input::GetTouch(index);
}
std::vector<fp::Touch> Input::touches() { return g_enableInput ? fp::Input::touches() : std::vector<fp::Touch>{}; }

float Input::GetAxis(std::string_view name) { return g_enableInput ? fp::Input::GetAxis(name) : 0.0f; }
float Input::GetAxisRaw(std::string_view name) { return g_enableInput ? fp::Input::GetAxisRaw(name) : 0.0f; }
bool Input::GetButton(std::string_view name) { return g_enableInput && fp::Input::GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return g_enableInput && fp::Input::GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return g_enableInput && fp::Input::GetButtonUp(name); }

bool Input::touchSupported() { return fp::Input::touchSupported(); }
bool Input::mousePresent() { return fp::Input::mousePresent(); }
bool Input::multiTouchEnabled() { return fp::Input::multiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool enabled) { fp::Input::SetMultiTouchEnabled(enabled); }

}  // namespace fp::game
