#pragma once
// The input devices of one context: keyboard, mouse, touch screen and game
// controllers, read from SDL's events. The window's event pump hands every event
// to Enqueue (tests hand in synthetic events the same way); at the platform-events
// step the service starts a new input frame and applies the queued events in
// order, so register it after the window for events to count in the frame they
// were pumped in.
//
// The static facade is fp::Input (Input.h); SDL stays inside the .cpp files.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/input/InputState.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace fp {

class Engine;
class InputSettings;

struct InputOptions {
  // Start SDL's game-controller system and open controllers as they are plugged
  // in (their events still come through Enqueue). Off for headless runs, so that
  // nothing outside the replay reaches the game.
  bool openControllers = false;
  // Resource path of the named axes and buttons, loaded when the service is made;
  // empty: none until SetSettings.
  std::string settingsResource = "Input Settings";
};

class InputService final : public EngineService {
public:
  // Controller events whose `which` is ReplayControllerId(n) drive controller n
  // (1..8) with no SDL device behind them: the controllers of a replay. SDL's
  // instance ids count up from 0 per device plugged in and never reach them.
  static constexpr int32_t kReplayControllerIdBase = 0x52500000;
  static constexpr int32_t ReplayControllerId(int controller) { return kReplayControllerIdBase + controller; }

  // Makes the service and adds it to the context.
  static InputService& Install(Engine& engine, InputOptions options = {});
  // The current context's input service; null when it has none.
  static InputService* Current();

  explicit InputService(InputOptions options = {});
  ~InputService() override;
  const char* serviceName() const override { return "Input"; }
  void OnPlatformEvents() override;
  void OnShutdown() override;

  // Takes a copy of one SDL event for the next input frame.
  void Enqueue(const SDL_Event& event);

  // Replaces the named axes and buttons (null: none).
  void SetSettings(InputSettings* settings);
  // The screen that events without a known window refer to, in pixels (synthetic
  // events and replays). Events from a window use that window's size.
  void SetScreenSize(int widthPx, int heightPx);

  InputState& state() { return state_; }
  const InputState& state() const { return state_; }

  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible);
  // A mouse is assumed on desktop platforms, and once one has been used.
  bool mousePresent() const;
  bool touchSupported() const;
  // Names of the connected controllers by slot (index 0 is controller 1); empty
  // strings for free slots.
  std::vector<std::string> controllerNames() const;

  // Named queries that report a name missing from the settings once per name.
  float Axis(std::string_view name);
  float AxisRaw(std::string_view name);
  bool Button(std::string_view name);
  bool ButtonDown(std::string_view name);
  bool ButtonUp(std::string_view name);

private:
  struct Sdl;  // SDL-side state: the event queue and the open controllers
  void Apply(const SDL_Event& e);
  // The controller slot an event's `which` refers to; 0 when none.
  int SlotOf(int32_t which);
  void ReportMissing(std::string_view what, std::string_view name);

  InputOptions options_;
  std::unique_ptr<Sdl> sdl_;
  InputState state_;
  Ref<InputSettings> settings_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  bool cursorVisible_ = true;
  bool mouseSeen_ = false, touchSeen_ = false;
  std::set<std::string, std::less<>> reported_;
  std::set<std::string, std::less<>> unmappedReported_;  // joysticks SDL has no controller mapping for
};

}  // namespace fp
