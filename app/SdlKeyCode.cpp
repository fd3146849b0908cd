/*
 * Maps a key code to its SDL symbol: low codes by identity, unbroken runs by offset, the rest by a
 * switch. ReplayRecorder probes it to list the keys it records and ReplayPlayer builds key events
 * from it, so a code without a symbol is neither recorded nor played.
 */
#include "app/SdlKeyCode.h"

#include <SDL_keycode.h>

namespace fp {

std::optional<int32_t> SdlKeyCodeFor(KeyCode code) {
  const int v = int(code);
  // Codes below 128 (printable ASCII, Backspace, Tab, Clear, Return, Pause,
  // Escape, Delete) are read back from the same number.
  if (v > 0 && v < 128) {
    // A number in this range without a name is no key, so it is not passed through.
    if (KeyCodeName(code).empty()) return std::nullopt;
    return v;
  }
  // Needs both enums to run unbroken here: F3 is F1 + 2, giving SDLK_F1 + 2, which is SDLK_F3.
  if (v >= int(KeyCode::F1) && v <= int(KeyCode::F12)) return SDLK_F1 + (v - int(KeyCode::F1));
  // SDL's F13 does not directly follow its F12, so this run has its own base.
  if (v >= int(KeyCode::F13) && v <= int(KeyCode::F15)) return SDLK_F13 + (v - int(KeyCode::F13));
  // Keypad0 is left to the switch because SDL numbers SDLK_KP_0 after SDLK_KP_9.
  if (v >= int(KeyCode::Keypad1) && v <= int(KeyCode::Keypad9)) return SDLK_KP_1 + (v - int(KeyCode::Keypad1));
  switch (code) {
    case KeyCode::Keypad0: return SDLK_KP_0;
    case KeyCode::KeypadPeriod: return SDLK_KP_PERIOD;
    case KeyCode::KeypadDivide: return SDLK_KP_DIVIDE;
    case KeyCode::KeypadMultiply: return SDLK_KP_MULTIPLY;
    case KeyCode::KeypadMinus: return SDLK_KP_MINUS;
    case KeyCode::KeypadPlus: return SDLK_KP_PLUS;
    case KeyCode::KeypadEnter: return SDLK_KP_ENTER;
    case KeyCode::KeypadEquals: return SDLK_KP_EQUALS;
    case KeyCode::UpArrow: return SDLK_UP;
    case KeyCode::DownArrow: return SDLK_DOWN;
    case KeyCode::RightArrow: return SDLK_RIGHT;
    case KeyCode::LeftArrow: return SDLK_LEFT;
    case KeyCode::Insert: return SDLK_INSERT;
    case KeyCode::Home: return SDLK_HOME;
    case KeyCode::End: return SDLK_END;
    case KeyCode::PageUp: return SDLK_PAGEUP;
    case KeyCode::PageDown: return SDLK_PAGEDOWN;
    case KeyCode::Numlock: return SDLK_NUMLOCKCLEAR;
    case KeyCode::CapsLock: return SDLK_CAPSLOCK;
    case KeyCode::ScrollLock: return SDLK_SCROLLLOCK;
    case KeyCode::RightShift: return SDLK_RSHIFT;
    case KeyCode::LeftShift: return SDLK_LSHIFT;
    case KeyCode::RightControl: return SDLK_RCTRL;
    case KeyCode::LeftControl: return SDLK_LCTRL;
    case KeyCode::RightAlt: return SDLK_RALT;
    case KeyCode::LeftAlt: return SDLK_LALT;
#if defined(__APPLE__)
    // Only one pair of codes maps to the GUI keys per platform; the other falls to the default.
    case KeyCode::RightCommand: return SDLK_RGUI;
    case KeyCode::LeftCommand: return SDLK_LGUI;
#else
    case KeyCode::RightWindows: return SDLK_RGUI;
    case KeyCode::LeftWindows: return SDLK_LGUI;
#endif
    case KeyCode::AltGr: return SDLK_MODE;
    case KeyCode::Help: return SDLK_HELP;
    case KeyCode::Print: return SDLK_PRINTSCREEN;
    case KeyCode::SysReq: return SDLK_SYSREQ;
    case KeyCode::Menu: return SDLK_MENU;
    default: return std::nullopt;
  }
}

}  // namespace fp
