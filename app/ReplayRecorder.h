#pragma once
// Records the session's player input as a replay (--record). At the platform-
// events step, after the input service has taken the frame's events, it reads
// the input state and notes what changed: mouse moves, presses and releases of
// mouse buttons, the wheel, fingers going down, moving and coming up, keyboard
// keys, controller buttons and analog axes, and a focus loss that cancels touches. Register it after the input
// service. Positions are written as fractions of the screen.
//
// What it writes is what the game saw, frame by frame, so playing the file back
// gives the same input state in every frame. Two changes of one thing within one
// frame keep their order only as far as the state can tell (a press and a
// release of one button are kept, two moves become one).
//
// The file is written once, when the engine shuts down (an interrupt quits in
// order, so it is written then too), through the crash-safe whole-file write.

#include "app/Replay.h"
#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Status.h"

#include <bitset>
#include <functional>
#include <string>

namespace fp {

class InputState;

class ReplayRecorder final : public EngineService {
public:
  // Called with the outcome of the write at shutdown.
  using Written = std::function<void(const Status&)>;

  // `scene`: the scene the session starts in, written into the replay.
  ReplayRecorder(std::string path, std::string scene, Written written = {});

  const char* serviceName() const override { return "ReplayRecorder"; }
  void OnPlatformEvents() override;
  void OnShutdown() override;

  // Notes this frame's changes of `state` (the platform-events step calls it
  // with the input service's state).
  void Capture(const InputState& state, int frame, int widthPx, int heightPx);
  const Replay& replay() const { return replay_; }
  // Writes the file now; shutdown writes it again with what came after.
  Status Write() const;

private:
  void Add(Replay::Event e) { replay_.events.push_back(std::move(e)); }

  std::string path_;
  Written written_;
  Replay replay_;
  bool wroteAtShutdown_ = false;
  bool reportedMissingInput_ = false;
  bool screenTaken_ = false;
  std::bitset<kKeyCodeCount> held_;  // keys, mouse and controller buttons held at the end of the last recorded frame
  float axes_[Replay::kMaxController + 1][kControllerAnalogAxisCount] = {};  // controllers' analog axes so far (index 0 unused)
  Vector2 mouse_{0, 0};              // the mouse position the replay holds so far, pixels
};

}  // namespace fp
