#include "app/ReplayPlayer.h"

#include "app/SdlControllerButton.h"
#include "app/SdlKeyCode.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

// Mouse button numbers of the replay (the engine's Mouse0..4) to SDL's.
Uint8 SdlButton(int button) {
  switch (button) {
    case 0: return SDL_BUTTON_LEFT;
    case 1: return SDL_BUTTON_RIGHT;
    case 2: return SDL_BUTTON_MIDDLE;
    case 3: return SDL_BUTTON_X1;
    default: return SDL_BUTTON_X2;
  }
}

// A fraction of the screen to a whole point of a side `points` long, counted
// from the top when `fromTop`.
int ToPoint(double fraction, int points, bool fromTop) {
  double f = fromTop ? 1.0 - fraction : fraction;
  return std::clamp(int(std::floor(f * points)), 0, std::max(0, points - 1));
}

}  // namespace

ReplayPlayer::ReplayPlayer(Replay replay, std::string name, uint32_t windowId)
    : replay_(std::move(replay)), name_(std::move(name)), windowId_(windowId) {}

ReplayPlayer::~ReplayPlayer() = default;

bool ReplayPlayer::IsPlayerInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    // Real controllers too; their plugging in and out still reaches the service.
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

void ReplayPlayer::OnPlatformEvents() {
  if (finished()) return;
  const int frame = Engine::Current().time().frameCount;
  if (replay_.events[next_].frame > frame) return;
  if (!InputService::Current()) {
    if (!reportedMissingInput_)
      Log::Error("[ERROR] [REPLAY] \"{}\": there is no input service to play the replay into", name_);
    reportedMissingInput_ = true;
    return;
  }
  const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  while (!finished() && replay_.events[next_].frame <= frame) Play(replay_.events[next_++], w, h);
  if (finished() && !reportedEnd_) {
    reportedEnd_ = true;
    Log::Info("[INFO] [REPLAY] \"{}\": all {} events played by frame {}", name_, replay_.events.size(), frame);
  }
}

void ReplayPlayer::Play(const Replay::Event& r, int widthPx, int heightPx) {
  InputService& input = *InputService::Current();
  SDL_Event e{};
  switch (r.type) {
    case Replay::Type::Down:
    case Replay::Type::Move:
    case Replay::Type::Up:
      if (r.device == Replay::Device::Mouse) {
        // Window points: the window's size in points where there is a window, else the screen's pixels.
        int pw = widthPx, ph = heightPx;
        if (windowId_ && SDL_WasInit(SDL_INIT_VIDEO))
          if (SDL_Window* win = SDL_GetWindowFromID(windowId_)) SDL_GetWindowSize(win, &pw, &ph);
        pw = std::max(1, pw), ph = std::max(1, ph);
        const int x = ToPoint(r.x, pw, false), y = ToPoint(r.y, ph, true);
        if (r.type == Replay::Type::Move) {
          e.type = SDL_MOUSEMOTION;
          e.motion.windowID = windowId_;
          e.motion.state = mouseButtons_;
          e.motion.x = x;
          e.motion.y = y;
          e.motion.xrel = mousePoint_.x < 0 ? 0 : x - int(mousePoint_.x);
          e.motion.yrel = mousePoint_.y < 0 ? 0 : y - int(mousePoint_.y);
        } else {
          const Uint8 button = SdlButton(r.pointer);
          const bool down = r.type == Replay::Type::Down;
          e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
          e.button.windowID = windowId_;
          e.button.button = button;
          e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
          e.button.clicks = 1;
          e.button.x = x;
          e.button.y = y;
          if (down)
            mouseButtons_ |= SDL_BUTTON(button);
          else
            mouseButtons_ &= ~SDL_BUTTON(button);
        }
        mousePoint_ = Vector2(float(x), float(y));
      } else {
        // SDL fingers are 0..1 from the top left and become pixels as x * width;
        // the half-pixel shift makes that the centre of the named pixel.
        const float tx = float(std::clamp(r.x - 0.5 / widthPx, 0.0, 1.0));
        const float ty = float(std::clamp(1.0 - r.y - 0.5 / heightPx, 0.0, 1.0));
        Vector2& last = fingers_[r.pointer];
        e.type = r.type == Replay::Type::Down ? SDL_FINGERDOWN : r.type == Replay::Type::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
        e.tfinger.touchId = kTouchDevice;
        e.tfinger.fingerId = r.pointer;
        e.tfinger.x = tx;
        e.tfinger.y = ty;
        e.tfinger.dx = r.type == Replay::Type::Down ? 0.f : tx - last.x;
        e.tfinger.dy = r.type == Replay::Type::Down ? 0.f : ty - last.y;
        e.tfinger.pressure = r.type == Replay::Type::Up ? 0.f : 1.f;
        e.tfinger.windowID = windowId_;
        last = Vector2(tx, ty);
      }
      break;
    case Replay::Type::KeyDown:
    case Replay::Type::KeyUp: {
      std::optional<int32_t> sym = SdlKeyCodeFor(r.key);
      if (!sym) return;  // refused when the replay was read
      e.type = r.type == Replay::Type::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = windowId_;
      e.key.state = r.type == Replay::Type::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = *sym;
      break;
    }
    case Replay::Type::Scroll:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.windowID = windowId_;
      e.wheel.x = int(std::lround(r.dx));
      e.wheel.y = int(std::lround(r.dy));
      e.wheel.preciseX = float(r.dx);
      e.wheel.preciseY = float(r.dy);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case Replay::Type::FocusLost:
      // The input service lifts everything on a focus loss; the window alone
      // reports focus to the application, so the game's pause logic is untouched.
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId_;
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      mouseButtons_ = 0;
      break;
    case Replay::Type::ButtonDown:
    case Replay::Type::ButtonUp: {
      std::optional<int> button = SdlControllerButtonFor(r.button);
      if (!button) return;  // refused when the replay was read
      const bool down = r.type == Replay::Type::ButtonDown;
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.which = InputService::ReplayControllerId(r.controller);
      e.cbutton.button = Uint8(*button);
      e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
      break;
    }
    case Replay::Type::Axis:
      // SDL's axis units; the input service divides by 32767 again, so a value
      // written with six decimals comes back as the same reading.
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.which = InputService::ReplayControllerId(r.controller);
      e.caxis.axis = Uint8(r.axis);
      e.caxis.value = Sint16(std::lround(std::clamp(r.value, -1.0, 1.0) * 32767.0));
      break;
  }
  input.Enqueue(e);
}

}  // namespace fp
