/*
 * Collects SDL events as they arrive and turns them into one input state per frame. Enqueue only
 * stores events; OnPlatformEvents then opens the frame on state_, runs the queued events through
 * Apply in order, and closes the frame with the elapsed time. Apply translates SDL's keys,
 * coordinates and device ids into the engine's key codes, bottom-left pixels and controller slots
 * before passing them to state_. The service also owns the opened controllers, and answers named
 * axis and button queries from state_, logging unknown names without repeating itself every frame.
 */
#include "engine/input/InputService.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSettings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

// SDL key symbols to key codes. Printable ASCII keys carry the same number in both.
KeyCode KeyFromSdl(SDL_Keycode sym) {
  if (sym > 0 && sym < 128) {
    KeyCode k = KeyCode(sym);
    // A character that has no named key code becomes None instead of an unnamed number.
    return KeyCodeName(k).empty() ? KeyCode::None : k;
  }
  // SDL numbers F1 to F12 in one run, so the offset carries over: F5 is 4 past F1 on both sides.
  // F13 starts a separate run in SDL, hence the second range.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (sym - SDLK_F1));
  if (sym >= SDLK_F13 && sym <= SDLK_F15) return KeyCode(int(KeyCode::F13) + (sym - SDLK_F13));
  // SDL puts keypad 0 after keypad 9, so only 1 to 9 can be mapped by offset; 0 is left to the
  // switch.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
#if defined(__APPLE__)
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_LGUI: return KeyCode::LeftCommand;
#else
    case SDLK_RGUI: return KeyCode::RightWindows;
    case SDLK_LGUI: return KeyCode::LeftWindows;
#endif
    case SDLK_MODE: return KeyCode::AltGr;
    case SDLK_HELP: return KeyCode::Help;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_SYSREQ: return KeyCode::SysReq;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_APPLICATION:
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_CLEAR: return KeyCode::Clear;
    // The Android back key: the game's menus and the minimise-on-back helper
    // listen for Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    default: return KeyCode::None;
  }
}

// SDL's mouse buttons (1 left, 2 middle, 3 right, 4/5 side) to Mouse0..6, where
// Mouse1 is the right button and Mouse2 the middle one.
int MouseButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    // Further buttons shift down by one, so 6 and 7 become 5 and 6. Button 0 and anything above 7
    // give -1.
    default: return b <= 7 ? b - 1 : -1;
  }
}

// SDL game-controller buttons to button numbers 0..19, in the common desktop
// order (0 south/A, 1 east/B, 2 west/X, 3 north/Y, 4/5 shoulders, 6 back, 7 start,
// 8/9 stick clicks), then guide and the d-pad (11 up, 12 down, 13 left, 14 right;
// InputState derives the d-pad axes from these), misc and paddles. -1: none.
int ControllerButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
    case SDL_CONTROLLER_BUTTON_MISC1: return 15;
    case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
    case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
    case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
    case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
    default: return -1;
  }
}

}  // namespace

struct InputService::Sdl {
  // One opened controller. `instance` is SDL's id for this connection, which later events carry;
  // `slot` is the engine's number, from 1 to kMaxControllers, and stays the same while the
  // controller is connected.
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    int slot = 0;
    std::string name;
  };
  std::vector<SDL_Event> queue;
  std::vector<Pad> pads;
  // Set once this service has started SDL's controller subsystem. It gates the opening of devices
  // and tells the destructor whether there is a subsystem to shut down.
  bool controllersStarted = false;

  // The result points into `pads`, so it must not be used after that vector grows or shrinks.
  Pad* FindPad(SDL_JoystickID id) {
    for (Pad& p : pads)
      if (p.instance == id) return &p;
    return nullptr;
  }
};

// Pixel size of the surface an event refers to, and points-to-pixels factors.
namespace {
struct Surface {
  int widthPx, heightPx;
  float sx = 1, sy = 1;
};

// Prefers the window the event names, then the one under the mouse, then the one with keyboard
// focus. With none of these, as when SDL video is not running, it returns the fallback size with
// factors of 1, so coordinates count as pixels already.
Surface SurfaceOf(Uint32 windowId, int fallbackW, int fallbackH) {
  SDL_Window* w = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (windowId) w = SDL_GetWindowFromID(windowId);
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
  }
  if (!w) return {fallbackW, fallbackH};
  int pw = 0, ph = 0, px = 0, py = 0;
  SDL_GetWindowSize(w, &pw, &ph);
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL)
    SDL_GL_GetDrawableSize(w, &px, &py);
  else
    SDL_GetWindowSizeInPixels(w, &px, &py);
  // A zero window size would divide by zero below, and a zero pixel size would leave no pixel to
  // map to.
  if (pw <= 0 || ph <= 0 || px <= 0 || py <= 0) return {fallbackW, fallbackH};
  // A 1280x720 window drawn at 2560x1440 gives factors of 2, so a mouse at x = 100 points lands on
  // pixel 200.
  return {px, py, float(px) / float(pw), float(py) / float(ph)};
}
}  // namespace

InputService& InputService::Install(Engine& engine, InputOptions options) {
  return *engine.AddService(std::make_unique<InputService>(std::move(options)));
}

// Null both when there is no current engine and when that engine has no input service.
InputService* InputService::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetService<InputService>() : nullptr;
}

InputService::InputService(InputOptions options) : options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {
  RegisterInputTypes();
  if (options_.openControllers) {
    // SDL counts subsystem starts, so a success here is paired with one SDL_QuitSubSystem in the
    // destructor.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
      sdl_->controllersStarted = true;  // connected controllers arrive as device-added events
    else
      Log::Warning("[WARN] [INPUT] Game controllers are not available: {}", SDL_GetError());
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) cursorVisible_ = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  if (!options_.settingsResource.empty()) {
    InputSettings* s = Resources::Load<InputSettings>(options_.settingsResource);
    if (!s)
      Log::Warning("[WARN] [INPUT] No \"{}\" asset in Resources: named axes and buttons are not set up",
                   options_.settingsResource);
    // Also reached with null after a failed load, which sets an empty axis list.
    SetSettings(s);
  }
}

InputService::~InputService() {
  // Controllers have to be closed before their subsystem is shut down.
  OnShutdown();
  if (sdl_->controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Emptying the lists makes a second call harmless: the destructor runs this again, and no
// controller is closed twice.
void InputService::OnShutdown() {
  for (Sdl::Pad& p : sdl_->pads) SDL_GameControllerClose(p.controller);
  sdl_->pads.clear();
  sdl_->queue.clear();
}

void InputService::Enqueue(const SDL_Event& event) { sdl_->queue.push_back(event); }

// The axes are handed over as a copy, so later edits to the asset's list take effect only through
// another call. Forgetting the reported names lets one that is missing from the new settings be
// logged again.
void InputService::SetSettings(InputSettings* settings) {
  settings_ = settings;
  state_.SetAxes(settings ? settings->m_Axes : std::vector<InputAxis>{});
  reported_.clear();
}

// The size SurfaceOf falls back on when it finds no window. It is kept at 1 or more so that the
// highest pixel index, size - 1, is not negative and the touch clamps have a valid range.
void InputService::SetScreenSize(int widthPx, int heightPx) {
  screenWidth_ = std::max(1, widthPx);
  screenHeight_ = std::max(1, heightPx);
}

void InputService::OnPlatformEvents() {
  state_.BeginFrame();
  // Applying may not enqueue, but swap first so the queue is never walked while it grows.
  std::vector<SDL_Event> events;
  events.swap(sdl_->queue);
  for (const SDL_Event& e : events) Apply(e);
  Engine* engine = Engine::CurrentOrNull();
  // The time step is unscaled, so slowing or pausing game time does not affect input. Without an
  // engine it is 0.
  state_.EndFrame(engine ? engine->time().unscaledDeltaTime : 0.0);
}

void InputService::Apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // The system repeats key-downs while a key is held; only the first one is a real press.
      if (!e.key.repeat) state_.Press(KeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      state_.Release(KeyFromSdl(e.key.keysym.sym));
      break;

    case SDL_MOUSEMOTION: {
      Surface s = SurfaceOf(e.motion.windowID, screenWidth_, screenHeight_);
      // SDL counts y down from the top, the engine up from the bottom row. With 1080 pixels and a
      // factor of 1, y = 0 becomes 1079 and y = 1079 becomes 0. Relative motion only changes sign.
      state_.MoveMouse({e.motion.x * s.sx, float(s.heightPx - 1) - e.motion.y * s.sy},
                       {e.motion.xrel * s.sx, -e.motion.yrel * s.sy});
      // SDL also makes mouse events out of touches; those move the pointer but do not show that a
      // mouse is there.
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouseSeen_ = true;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      Surface s = SurfaceOf(e.button.windowID, screenWidth_, screenHeight_);
      // Puts the pointer at the click before the press is recorded, with no movement of its own,
      // so the press does not depend on an earlier motion event for its position.
      state_.MoveMouse({e.button.x * s.sx, float(s.heightPx - 1) - e.button.y * s.sy}, Vector2(0));
      int b = MouseButtonFromSdl(e.button.button);
      if (b >= 0 && b < kMouseButtonCount) {
        if (e.type == SDL_MOUSEBUTTONDOWN)
          state_.Press(MouseButtonKey(b));
        else
          state_.Release(MouseButtonKey(b));
      }
      if (e.button.which != SDL_TOUCH_MOUSEID) mouseSeen_ = true;
      break;
    }
    case SDL_MOUSEWHEEL: {
      // With a reversed scroll direction SDL reports negated values; undoing that keeps positive y
      // away from the user.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      state_.ScrollMouse({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse posing as a finger
      touchSeen_ = true;
      Surface s = SurfaceOf(e.tfinger.windowID, screenWidth_, screenHeight_);
      // Normalised 0..1 from the top left, to pixels from the bottom left.
      float x = std::clamp(e.tfinger.x * float(s.widthPx), 0.f, float(s.widthPx - 1));
      // At a height of 1080, y = 0 gives 1079, 0.5 gives 539, and 1 gives -1, which the clamp
      // raises to 0.
      float y = std::clamp(float(s.heightPx - 1) - e.tfinger.y * float(s.heightPx), 0.f, float(s.heightPx - 1));
      float pressure = std::clamp(e.tfinger.pressure, 0.f, 1.f);
      if (e.type == SDL_FINGERDOWN)
        state_.FingerDown(e.tfinger.touchId, e.tfinger.fingerId, {x, y}, pressure);
      else if (e.type == SDL_FINGERMOTION)
        state_.FingerMove(e.tfinger.touchId, e.tfinger.fingerId, {x, y}, pressure);
      else
        state_.FingerUp(e.tfinger.touchId, e.tfinger.fingerId, {x, y});
      break;
    }

    case SDL_WINDOWEVENT:
      // A key let go while another window has the focus may not be reported here, so everything is
      // released now rather than left stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state_.ReleaseEverything();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      state_.ReleaseEverything();
      break;

    case SDL_CONTROLLERDEVICEADDED: {
      if (!sdl_->controllersStarted) break;
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);  // `which` is a device index here
      if (!gc) {
        Log::Warning("[WARN] [INPUT] Controller {} could not be opened: {}", e.cdevice.which, SDL_GetError());
        break;
      }
      // Later events identify the controller by this instance id, not by the device index, which
      // can change as devices come and go.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      if (sdl_->FindPad(id)) {  // announced twice (present at start-up): keep one reference
        SDL_GameControllerClose(gc);
        break;
      }
      // Takes the lowest free slot: with controllers in 1 and 3, the next gets 2. When all are
      // taken the loop ends at kMaxControllers + 1, which the check below turns away.
      int slot = 1;
      while (slot <= kMaxControllers &&
             std::any_of(sdl_->pads.begin(), sdl_->pads.end(), [&](const Sdl::Pad& p) { return p.slot == slot; }))
        ++slot;
      const char* name = SDL_GameControllerName(gc);
      if (slot > kMaxControllers) {
        Log::Warning("[WARN] [INPUT] Controller \"{}\" ignored: {} controllers are connected already",
                     name ? name : "?", kMaxControllers);
        SDL_GameControllerClose(gc);
        break;
      }
      sdl_->pads.push_back({gc, id, slot, name ? name : ""});
      Log::Info("[INFO] [INPUT] Controller {} connected: {}", slot, name ? name : "?");
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      Sdl::Pad* p = sdl_->FindPad(e.cdevice.which);  // an instance id here
      if (!p) break;
      // Everything that needs `p` comes before the erase, which invalidates it.
      state_.RemoveController(p->slot);
      Log::Info("[INFO] [INPUT] Controller {} disconnected", p->slot);
      SDL_GameControllerClose(p->controller);
      // Compares with the event's id and not with p->instance, because erasing shifts the elements
      // that `p` points into.
      std::erase_if(sdl_->pads, [&](const Sdl::Pad& q) { return q.instance == e.cdevice.which; });
      break;
    }
    case SDL_JOYDEVICEADDED: {
      // A joystick SDL knows no controller mapping for gets no controller events:
      // say so once per kind of device rather than leave the player guessing.
      if (!sdl_->controllersStarted || SDL_IsGameController(e.jdevice.which)) break;
      char guid[33] = {};
      SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(e.jdevice.which), guid, sizeof guid);
      const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
      if (!unmappedReported_.insert(guid).second) break;
      Log::Warning("[WARN] [INPUT] Joystick \"{}\" ({}) has no game-controller mapping and is not used; "
                   "SDL_GAMECONTROLLERCONFIG can give it one",
                   name ? name : "?", guid);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int slot = SlotOf(e.cbutton.which);
      const int b = ControllerButtonFromSdl(e.cbutton.button);
      // Slot 0 means no known controller sent the event, and -1 that the button has no number;
      // either drops it.
      if (slot && b >= 0) state_.SetControllerButton(slot, b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int slot = SlotOf(e.caxis.which);
      // SDL's axis order matches ControllerAxisId from LeftX to TriggerRight, so the number passes
      // through unchanged. Raw values run from -32768 to 32767, and the clamp brings -32768 /
      // 32767, just past -1, back to -1.
      if (slot && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        state_.SetControllerAxis(slot, e.caxis.axis, std::clamp(e.caxis.value / 32767.f, -1.f, 1.f));
      break;
    }
    default:
      break;
  }
}

// Connected controllers come first. Otherwise the ids from kReplayControllerIdBase + 1 to
// kReplayControllerIdBase + kMaxControllers map to slots 1 and up with no device behind them.
// Anything else gives 0, which is not a slot.
int InputService::SlotOf(int32_t which) {
  if (Sdl::Pad* p = sdl_->FindPad(which)) return p->slot;
  const int replayed = which - kReplayControllerIdBase;
  return replayed >= 1 && replayed <= kMaxControllers ? replayed : 0;
}

void InputService::SetCursorVisible(bool visible) {
  // Remembered even when SDL video is not running, so cursorVisible still reports what was asked
  // for.
  cursorVisible_ = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// A desktop platform is taken to have a mouse; a mobile one reports it only after a real mouse
// event.
bool InputService::mousePresent() const { return mouseSeen_ || !Application::isMobilePlatform(); }

bool InputService::touchSupported() const {
  if (touchSeen_ || Application::platform() == RuntimePlatform::Android) return true;
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

// The index is the slot minus one, whatever the order of connection: with controllers only in
// slots 1 and 3 the result has three entries, the second empty.
std::vector<std::string> InputService::controllerNames() const {
  std::vector<std::string> names;
  for (const Sdl::Pad& p : sdl_->pads) {
    if (names.size() < size_t(p.slot)) names.resize(p.slot);
    names[p.slot - 1] = p.name;
  }
  return names;
}

// Game code tends to ask for the same name every frame, so only the first miss is logged. The kind
// is part of the key: a name asked for both as an axis and as a button is logged once for each.
void InputService::ReportMissing(std::string_view what, std::string_view name) {
  std::string key = std::string(what) + " " + std::string(name);
  if (!reported_.insert(key).second) return;
  Log::Error("[ERROR] [INPUT] Input {} \"{}\" is not set up in the input settings", what, name);
}

float InputService::Axis(std::string_view name) {
  // An empty optional means the name is not set up, which the returned 0 alone could not tell from
  // an axis at rest.
  if (auto v = state_.Axis(name)) return *v;
  ReportMissing("axis", name);
  return 0;
}
float InputService::AxisRaw(std::string_view name) {
  if (auto v = state_.AxisRaw(name)) return *v;
  ReportMissing("axis", name);
  return 0;
}
bool InputService::Button(std::string_view name) {
  // The three button queries report under the same kind, so a missing name is logged once between
  // them.
  if (auto v = state_.Button(name)) return *v;
  ReportMissing("button", name);
  return false;
}
bool InputService::ButtonDown(std::string_view name) {
  if (auto v = state_.ButtonDown(name)) return *v;
  ReportMissing("button", name);
  return false;
}
bool InputService::ButtonUp(std::string_view name) {
  if (auto v = state_.ButtonUp(name)) return *v;
  ReportMissing("button", name);
  return false;
}

}  // namespace fp
