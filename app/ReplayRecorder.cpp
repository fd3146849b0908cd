#include "app/ReplayRecorder.h"

#include "app/SdlKeyCode.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputService.h"
#include "engine/input/InputState.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <vector>

namespace fp {

namespace {

// The keyboard codes a replay can carry (those a keyboard event produces).
const std::vector<KeyCode>& RecordableKeys() {
  static const std::vector<KeyCode> keys = [] {
    std::vector<KeyCode> k;
    for (int v = 1; v < int(KeyCode::Mouse0); ++v)
      if (SdlKeyCodeFor(KeyCode(v))) k.push_back(KeyCode(v));
    return k;
  }();
  return keys;
}

double Fraction(float pixel, int size) { return std::clamp(Replay::ToFraction(pixel, size), 0.0, 1.0); }

}  // namespace

ReplayRecorder::ReplayRecorder(std::string path, std::string scene, Written written)
    : path_(std::move(path)), written_(std::move(written)) {
  replay_.scene = std::move(scene);
}

void ReplayRecorder::OnPlatformEvents() {
  InputService* input = InputService::Current();
  if (!input) {
    if (!reportedMissingInput_) Log::Error("[ERROR] [REPLAY] There is no input service to record from");
    reportedMissingInput_ = true;
    return;
  }
  Capture(input->state(), Engine::Current().time().frameCount, Screen::width(), Screen::height());
}

void ReplayRecorder::Capture(const InputState& state, int frame, int widthPx, int heightPx) {
  widthPx = std::max(1, widthPx), heightPx = std::max(1, heightPx);
  if (!screenTaken_) {
    replay_.screenWidth = std::min(widthPx, Replay::kMaxScreenSide);
    replay_.screenHeight = std::min(heightPx, Replay::kMaxScreenSide);
    screenTaken_ = true;
  }
  const Vector2 mouse = state.mousePosition();
  auto pointer = [&](Replay::Type type, Replay::Device device, int id, Vector2 at) {
    Replay::Event e;
    e.frame = frame;
    e.type = type;
    e.device = device;
    e.pointer = id;
    e.x = Fraction(at.x, widthPx);
    e.y = Fraction(at.y, heightPx);
    Add(std::move(e));
  };
  // A press and a release of one code in one frame: the release came first when
  // the code was held before the frame.
  auto edges = [&](KeyCode code, auto&& emit) {
    const bool down = state.Down(code), up = state.Up(code), was = held_[size_t(code)];
    if (down && up) {
      emit(!was);
      emit(was);
    } else if (down || up) {
      emit(down);
    }
    held_[size_t(code)] = state.Held(code);
  };

  // A focus loss cancels every touch (and lifts keys and buttons, which the
  // edges below note as well; replaying them again changes nothing).
  for (const Touch& t : state.touches())
    if (t.phase == TouchPhase::Canceled) {
      Replay::Event e;
      e.frame = frame;
      e.type = Replay::Type::FocusLost;
      Add(std::move(e));
      break;
    }

  for (KeyCode code : RecordableKeys())
    edges(code, [&](bool down) {
      Replay::Event e;
      e.frame = frame;
      e.type = down ? Replay::Type::KeyDown : Replay::Type::KeyUp;
      e.key = code;
      Add(std::move(e));
    });

  // Controllers by number: buttons as the edges of their own codes (the
  // any-controller codes follow from those), analog axes when they moved. The
  // d-pad axes follow the d-pad buttons.
  for (int c = 1; c <= Replay::kMaxController; ++c) {
    for (int b = 0; b < kControllerButtonCount; ++b)
      edges(ControllerButtonKey(c, b), [&](bool down) {
        Replay::Event e;
        e.frame = frame;
        e.type = down ? Replay::Type::ButtonDown : Replay::Type::ButtonUp;
        e.controller = c;
        e.button = b;
        Add(std::move(e));
      });
    for (int a = 0; a < kControllerAnalogAxisCount; ++a) {
      float v = state.ControllerAxis(c, a);
      // Triggers read 0..1 from any device; a replay refuses less.
      if (a == int(ControllerAxisId::TriggerLeft) || a == int(ControllerAxisId::TriggerRight)) v = std::max(v, 0.f);
      if (v == axes_[c][a]) continue;
      axes_[c][a] = v;
      Replay::Event e;
      e.frame = frame;
      e.type = Replay::Type::Axis;
      e.controller = c;
      e.axis = a;
      e.value = v;
      Add(std::move(e));
    }
  }

  // Button events carry the position; a move is written only for a frame without them.
  bool buttonEdge = false;
  for (int b = 0; b <= Replay::kMaxMouseButton; ++b)
    buttonEdge = buttonEdge || state.Down(MouseButtonKey(b)) || state.Up(MouseButtonKey(b));
  if (!buttonEdge && mouse != mouse_) pointer(Replay::Type::Move, Replay::Device::Mouse, 0, mouse);
  for (int b = 0; b <= Replay::kMaxMouseButton; ++b)
    edges(MouseButtonKey(b), [&](bool down) {
      pointer(down ? Replay::Type::Down : Replay::Type::Up, Replay::Device::Mouse, b, mouse);
    });
  mouse_ = mouse;

  const Vector2 scroll = state.scrollDelta();
  if (scroll.x != 0 || scroll.y != 0) {
    Replay::Event e;
    e.frame = frame;
    e.type = Replay::Type::Scroll;
    e.dx = std::clamp(double(scroll.x), -Replay::kMaxScroll, Replay::kMaxScroll);
    e.dy = std::clamp(double(scroll.y), -Replay::kMaxScroll, Replay::kMaxScroll);
    Add(std::move(e));
  }

  for (const Touch& t : state.touches()) {
    if (t.fingerId < 0 || t.fingerId > Replay::kMaxFinger) continue;  // more fingers than a replay holds
    switch (t.phase) {
      case TouchPhase::Began: pointer(Replay::Type::Down, Replay::Device::Touch, t.fingerId, t.position); break;
      case TouchPhase::Moved: pointer(Replay::Type::Move, Replay::Device::Touch, t.fingerId, t.position); break;
      case TouchPhase::Ended: pointer(Replay::Type::Up, Replay::Device::Touch, t.fingerId, t.position); break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled: break;
    }
  }
}

Status ReplayRecorder::Write() const { return FileSystem::WriteFileAtomic(path_, replay_.ToText()); }

void ReplayRecorder::OnShutdown() {
  if (wroteAtShutdown_) return;
  wroteAtShutdown_ = true;
  Status s = Write();
  if (s)
    Log::Info("[INFO] [REPLAY] Recorded {} events of {} frames to \"{}\"", replay_.events.size(), replay_.lastFrame(), path_);
  else
    Log::Error("[ERROR] [REPLAY] The recording could not be written: {}", s.error());
  if (written_) written_(s);
}

}  // namespace fp
