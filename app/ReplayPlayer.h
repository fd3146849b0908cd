#pragma once
// Plays a replay into the input service (--replay). At the platform-events step
// of frame N it hands the input service the SDL events of every replay event of
// frame N, converted to the current screen, so register it before the input
// service (which applies its queue at the same step) and after the window (whose
// size it reads). Positions become pixels of the screen that plays them:
//  - mouse events are in the window's points (SDL's mouse coordinates), so a
//    high-density window converts them back to the same pixels;
//  - touches use SDL's 0..1 finger coordinates, adjusted by half a pixel so that
//    the input state reports the pixel centre the replay names;
//  - controller buttons and axes are SDL controller events of the input
//    service's replay controllers (InputService::ReplayControllerId), so no
//    device needs to be plugged in.
// The player knows nothing of the game: the events take the same road as the
// window's own.

#include "app/Replay.h"
#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

union SDL_Event;

namespace fp {

class ReplayPlayer final : public EngineService {
public:
  // The touch device number replayed fingers carry (any number but SDL's mouse
  // stand-ins, which the input service ignores).
  static constexpr int64_t kTouchDevice = 0x52504c59;

  // `windowId`: the SDL window whose points mouse positions are given in; 0 for
  // a headless run, whose points are the virtual screen's pixels.
  explicit ReplayPlayer(Replay replay, std::string name = {}, uint32_t windowId = 0);
  ~ReplayPlayer() override;

  const char* serviceName() const override { return "ReplayPlayer"; }
  void OnPlatformEvents() override;

  // Every event has been handed over.
  bool finished() const { return next_ >= replay_.events.size(); }
  size_t playedCount() const { return next_; }
  const Replay& replay() const { return replay_; }

  // Keyboard, mouse, touch and controller input events, which a window must hold
  // back while a replay plays so that the real devices do not mix into it.
  static bool IsPlayerInput(const SDL_Event& event);

private:
  void Play(const Replay::Event& e, int widthPx, int heightPx);

  Replay replay_;
  std::string name_;
  uint32_t windowId_;
  size_t next_ = 0;
  bool reportedMissingInput_ = false;
  bool reportedEnd_ = false;
  uint32_t mouseButtons_ = 0;       // SDL button mask of the replayed mouse
  Vector2 mousePoint_{-1, -1};      // last replayed mouse point, in window points
  Vector2 fingers_[Replay::kMaxFinger + 1];  // last replayed finger positions, SDL 0..1 from the top left
};

}  // namespace fp
