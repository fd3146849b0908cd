#pragma once
// A replay: player input by frame, as the executable's --replay plays it and
// --record writes it. Positions are fractions of the screen (0..1, origin at the
// bottom left like the engine's screen pixels), so a replay plays the same at any
// screen size of the same shape. The text format is in docs/replays.md.
//
// Frames count like Time::frameCount: the first frame after the start scene has
// loaded is frame 1, and `--frames N` runs frames 1..N. An event of frame N
// reaches the input service at the start of frame N, before the input state of
// that frame is taken, so the game sees it during frame N.

#include "engine/input/KeyCode.h"
#include "engine/io/Expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Replay {
public:
  static constexpr int kVersion = 1;
  static constexpr int kMaxMouseButton = 4;  // 0 left, 1 right, 2 middle, 3 and 4 the side buttons
  static constexpr int kMaxFinger = 9;       // touch pointers 0..9
  static constexpr double kMaxScroll = 1000;  // wheel notches in one event, either sign
  static constexpr int kMaxScreenSide = 16384;
  static constexpr int kMaxController = 8;    // controllers 1..8, as the input service numbers them

  enum class Device { Mouse, Touch };
  enum class Type {
    Down,       // a mouse button or a finger goes down at (x, y)
    Move,       // the mouse or a held finger moves to (x, y)
    Up,         // a mouse button or a finger comes up at (x, y)
    KeyDown,    // a keyboard key goes down
    KeyUp,      // a keyboard key comes up
    Scroll,     // the mouse wheel turns by (dx, dy) notches
    FocusLost,  // the system takes the input away: held keys and buttons go up, touches are canceled
    ButtonDown, // a controller button goes down
    ButtonUp,   // a controller button comes up
    Axis,       // a controller's analog axis moves to `value`
  };

  struct Event {
    int frame = 1;
    Type type = Type::Down;
    Device device = Device::Mouse;
    int pointer = 0;      // mouse button (0..kMaxMouseButton) or finger (0..kMaxFinger)
    double x = 0, y = 0;  // 0..1 of the screen from the bottom-left corner
    KeyCode key = KeyCode::None;
    double dx = 0, dy = 0;  // wheel notches; y positive away from the user
    int controller = 1;     // controller 1..kMaxController of a button or axis event
    int button = 0;         // controller button number (ControllerNames.h)
    int axis = 0;           // analog axis number (ControllerNames.h)
    double value = 0;       // axis position, -1..1 (triggers 0..1)
    std::string comment;    // kept for people reading the file; the player ignores it
  };

  // The scene the recording started in; empty when not told. The executable
  // starts there when no --scene is given.
  std::string scene;
  // The screen the replay was made on, in pixels; 0 when not told. Only its
  // shape matters: positions are fractions of whatever screen plays them.
  int screenWidth = 0, screenHeight = 0;
  std::string comment;
  std::vector<Event> events;  // in frame order; same-frame events in file order

  // Reads the text of a replay. A fault comes back as "line L, column C: ..." for
  // text that is not JSON, else as the JSON path of the offending value and what
  // is wrong with it ("/events/3/x: expected a number from 0 to 1, not 1.5").
  static Expected<Replay> Parse(std::string_view text);
  // Reads a replay file; the error starts with the file name.
  static Expected<Replay> Load(const std::string& path);
  // The text of the replay: one event per line, members in a fixed order.
  std::string ToText() const;

  static std::string_view TypeName(Type type);
  // The last frame with an event; 0 when there is none.
  int lastFrame() const { return events.empty() ? 0 : events.back().frame; }

  // Screen fractions and pixels. A pixel column p covers [p / w, (p + 1) / w)
  // of the screen; a pixel position is written as the fraction of its centre,
  // so converting back lands on the same pixel at the same screen size.
  static double ToFraction(double pixel, int size) { return (pixel + 0.5) / size; }
};

bool operator==(const Replay::Event& a, const Replay::Event& b);

}  // namespace fp
