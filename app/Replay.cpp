/*
 * Reads replays from JSON text into Replay objects and writes them back as text. Load fetches the
 * bytes and hands them to Parse, which builds a JSON tree and lets ReadReplay and ReadEvent check
 * it value by value. The helpers pass the JSON path of the value along, and the first one that
 * does not fit throws a Fault, which Parse turns into a failed result. ToText goes the other way
 * and leaves out members that equal the defaults the reader fills in, so the two have to be
 * changed together.
 */
#include "app/Replay.h"

#include "engine/core/JsonParse.h"

#include "app/SdlKeyCode.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/InputAxis.h"
#include "engine/io/FileSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <initializer_list>

namespace fp {

namespace {

using Json = nlohmann::json;

// In the order of Replay::Type, because the index is the enum value in both directions: ReadEvent
// casts the index to a Type and TypeName indexes by the Type. A new type needs its name at the
// same position.
constexpr std::string_view kTypeNames[] = {"down",       "move",      "up",         "key-down", "key-up", "scroll",
                                           "focus-lost", "button-down", "button-up", "axis"};

// A value that does not fit: carries the JSON path of the value and the reason.
struct Fault {
  std::string text;
};

// Keeps messages short: a dump over 40 bytes is cut to 37 plus three dots, which makes 40 again.
std::string Show(const Json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Leaves the whole read at once. Parse catches the Fault, so the reading functions below are to be
// called only from within it.
[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw Fault{path + ": " + what}; }

// Refuses unknown members, so a misspelled optional one is reported instead of silently leaving
// its default in place. The message lists the allowed names.
void OnlyMembers(const Json& object, const std::string& path, std::initializer_list<std::string_view> allowed,
                 std::string_view what) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (known) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    Fail(path + "/" + it.key(), fmt::format("not a member of {} (it has {})", what, list));
  }
}

// Accepts JSON integers only, so 3.0 is refused although its value is whole. The result is
// narrowed to int, so callers must pass limits that fit in one; INT_MAX is the largest used here.
int WholeNumber(const Json& j, const std::string& path, long long lo, long long hi) {
  long long v = 0;
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    // A value above the signed range is clamped, so that it fails the upper limit below instead of
    // wrapping to a negative number.
    v = u > uint64_t(LLONG_MAX) ? LLONG_MAX : (long long)u;
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else {
    Fail(path, "expected a whole number, not " + Show(j));
  }
  if (v < lo || v > hi) Fail(path, fmt::format("expected a whole number from {} to {}, not {}", lo, hi, Show(j)));
  return int(v);
}

double Number(const Json& j, const std::string& path, double lo, double hi) {
  if (!j.is_number()) Fail(path, "expected a number, not " + Show(j));
  double v = j.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) Fail(path, fmt::format("expected a number from {} to {}, not {}", lo, hi, Show(j)));
  return v;
}

std::string Text(const Json& j, const std::string& path) {
  if (!j.is_string()) Fail(path, "expected a text, not " + Show(j));
  return j.get<std::string>();
}

// The path in the fault is that of the object, since a missing member has no value to point at.
// The reference returned points into the JSON tree and lives only as long as that does.
const Json& Required(const Json& object, const std::string& path, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) Fail(path, fmt::format("the member \"{}\" is missing", name));
  return *it;
}

// Reads the frame and the type first, because the type decides which other members are allowed and
// required. Optional members that are absent keep the defaults of Replay::Event.
Replay::Event ReadEvent(const Json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected an event object, not " + Show(j));
  Replay::Event e;
  e.frame = WholeNumber(Required(j, path, "frame"), path + "/frame", 1, INT_MAX);
  const std::string type = Text(Required(j, path, "type"), path + "/type");
  bool found = false;
  for (size_t i = 0; i < std::size(kTypeNames); ++i)
    if (type == kTypeNames[i]) e.type = Replay::Type(i), found = true;
  if (!found)
    Fail(path + "/type",
         "expected down, move, up, key-down, key-up, scroll, focus-lost, button-down, button-up or axis, not " +
             Show(j["type"]));
  if (auto c = j.find("comment"); c != j.end()) e.comment = Text(*c, path + "/comment");

  switch (e.type) {
    case Replay::Type::Down:
    case Replay::Type::Move:
    case Replay::Type::Up: {
      // The list is that of this kind of event alone, so a member belonging to another kind, such
      // as "key" here, is a fault too.
      OnlyMembers(j, path, {"frame", "type", "device", "pointer", "x", "y", "comment"}, "a pointer event");
      if (auto d = j.find("device"); d != j.end()) {
        const std::string device = Text(*d, path + "/device");
        if (device == "touch")
          e.device = Replay::Device::Touch;
        else if (device != "mouse")
          Fail(path + "/device", "expected mouse or touch, not " + Show(*d));
      }
      // The device has to be read before this, since it sets the limit: pointer 7 is a valid
      // finger but is refused for the mouse, whose highest button is 4.
      if (auto p = j.find("pointer"); p != j.end())
        e.pointer = WholeNumber(*p, path + "/pointer", 0,
                                e.device == Replay::Device::Mouse ? Replay::kMaxMouseButton : Replay::kMaxFinger);
      e.x = Number(Required(j, path, "x"), path + "/x", 0, 1);
      e.y = Number(Required(j, path, "y"), path + "/y", 0, 1);
      break;
    }
    case Replay::Type::KeyDown:
    case Replay::Type::KeyUp: {
      OnlyMembers(j, path, {"frame", "type", "key", "comment"}, "a key event");
      const Json& k = Required(j, path, "key");
      const std::string name = Text(k, path + "/key");
      std::optional<KeyCode> code = KeyCodeFromName(name);
      if (!code) Fail(path + "/key", "no key is named " + Show(k) + " (names as in the input settings: A, Space, Escape, LeftArrow, ...)");
      // A key can have a known name and still have no SDL key code to play it with. Such a replay
      // fails when it is read, not in the middle of a run.
      if (!SdlKeyCodeFor(*code)) Fail(path + "/key", Show(k) + " is not a keyboard key this build can replay");
      e.key = *code;
      break;
    }
    case Replay::Type::Scroll: {
      OnlyMembers(j, path, {"frame", "type", "dx", "dy", "comment"}, "a scroll event");
      // Both directions are optional, and one left out stays 0.
      if (auto d = j.find("dx"); d != j.end()) e.dx = Number(*d, path + "/dx", -Replay::kMaxScroll, Replay::kMaxScroll);
      if (auto d = j.find("dy"); d != j.end()) e.dy = Number(*d, path + "/dy", -Replay::kMaxScroll, Replay::kMaxScroll);
      break;
    }
    case Replay::Type::FocusLost:
      OnlyMembers(j, path, {"frame", "type", "comment"}, "a focus-lost event");
      break;
    case Replay::Type::ButtonDown:
    case Replay::Type::ButtonUp: {
      OnlyMembers(j, path, {"frame", "type", "button", "controller", "comment"}, "a controller button event");
      const Json& b = Required(j, path, "button");
      std::optional<int> button = ControllerButtonFromName(Text(b, path + "/button"));
      if (!button)
        Fail(path + "/button", "no controller button is named " + Show(b) +
                                   " (A, B, X, Y, Start, Back, DPadUp, LeftShoulder, ... as in docs/replays.md)");
      e.button = *button;
      if (auto c = j.find("controller"); c != j.end())
        e.controller = WholeNumber(*c, path + "/controller", 1, Replay::kMaxController);
      break;
    }
    case Replay::Type::Axis: {
      OnlyMembers(j, path, {"frame", "type", "axis", "value", "controller", "comment"}, "a controller axis event");
      const Json& a = Required(j, path, "axis");
      std::optional<int> axis = ControllerAxisFromName(Text(a, path + "/axis"));
      if (!axis)
        Fail(path + "/axis", "no controller axis is named " + Show(a) +
                                 " (LeftX, LeftY, RightX, RightY, TriggerLeft or TriggerRight)");
      e.axis = *axis;
      // Triggers rest at 0 and are pulled towards 1; the sticks go both ways.
      const bool trigger = e.axis == int(ControllerAxisId::TriggerLeft) || e.axis == int(ControllerAxisId::TriggerRight);
      // A value of -0.5 is accepted for LeftX but refused for TriggerLeft.
      e.value = Number(Required(j, path, "value"), path + "/value", trigger ? 0 : -1, 1);
      if (auto c = j.find("controller"); c != j.end())
        e.controller = WholeNumber(*c, path + "/controller", 1, Replay::kMaxController);
      break;
    }
  }
  return e;
}

// Checks the root object and then its events in file order. The root's own path is the empty text,
// so paths of its members start with a slash, as in "/screen/0".
Replay ReadReplay(const Json& root) {
  if (!root.is_object()) Fail("", "expected a replay object with \"version\" and \"events\", not " + Show(root));
  OnlyMembers(root, "", {"version", "scene", "screen", "comment", "events"}, "a replay");
  const Json& version = Required(root, "", "version");
  int v = WholeNumber(version, "/version", 1, INT_MAX);
  if (v != Replay::kVersion)
    Fail("/version", fmt::format("version {} is not one this build reads (it reads version {})", v, Replay::kVersion));
  Replay r;
  if (auto s = root.find("scene"); s != root.end()) {
    r.scene = Text(*s, "/scene");
    if (r.scene.empty()) Fail("/scene", "expected a scene name, not an empty text");
  }
  if (auto s = root.find("screen"); s != root.end()) {
    if (!s->is_array() || s->size() != 2) Fail("/screen", "expected [width, height] in pixels, not " + Show(*s));
    r.screenWidth = WholeNumber((*s)[0], "/screen/0", 1, Replay::kMaxScreenSide);
    r.screenHeight = WholeNumber((*s)[1], "/screen/1", 1, Replay::kMaxScreenSide);
  }
  if (auto c = root.find("comment"); c != root.end()) r.comment = Text(*c, "/comment");
  const Json& events = Required(root, "", "events");
  if (!events.is_array()) Fail("/events", "expected a list of events, not " + Show(events));
  r.events.reserve(events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string path = fmt::format("/events/{}", i);
    Replay::Event e = ReadEvent(events[i], path);
    // Equal frames pass, so frames 5, 5, 7 are fine and 5, 3 is a fault. lastFrame() relies on
    // this order when it takes the frame of the last event.
    if (!r.events.empty() && e.frame < r.events.back().frame)
      Fail(path + "/frame", fmt::format("frame {} comes after frame {} of the event before it: events are in frame order",
                                        e.frame, r.events.back().frame));
    r.events.push_back(std::move(e));
  }
  return r;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD rather than an exception.
std::string Quote(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Fractions with six decimals place a pixel exactly on screens up to 16384
// pixels wide (1e-6 of the screen is well under half a pixel); trailing zeros go.
std::string Decimal(double v) {
  // The fixed format always has a decimal point, so stripping zeros cannot reach the whole part:
  // 100 becomes "100.000000", then "100." and then "100". In the same way 0.25 ends as "0.25".
  std::string s = fmt::format("{:.6f}", v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::string_view Replay::TypeName(Type type) { return kTypeNames[size_t(type)]; }

// Faults of two kinds come out as one failed result: text that is not JSON is described by
// ParseJson, and a value that does not fit by the Fault thrown while reading the tree.
Expected<Replay> Replay::Parse(std::string_view text) {
  Json root;
  JsonParseError parseError;
  if (!ParseJson(text, root, parseError)) return Expected<Replay>::Failure(parseError.Describe());
  try {
    return ReadReplay(root);
  } catch (const Fault& f) {
    std::string t = f.text;
    // A fault in the root object has an empty path, so its text starts with ": " and becomes "/:
    // expected a replay object ...".
    if (t.rfind(": ", 0) == 0) t.insert(0, "/");  // the document itself
    return Expected<Replay>::Failure(t);
  }
}

Expected<Replay> Replay::Load(const std::string& path) {
  ReadResult file = FileSystem::ReadFile(path);
  if (!file.ok()) return Expected<Replay>::Failure(file.error);
  // The view points into file.bytes, which stays alive until this function returns.
  Expected<Replay> r = Parse(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  if (!r) return Expected<Replay>::Failure(path + ": " + r.error());
  return r;
}

// Positions, scrolls and axis values are rounded to six decimals, so reading the text back can
// give slightly different numbers: 1/3 returns as 0.333333.
std::string Replay::ToText() const {
  std::string out = fmt::format("{{\n  \"version\": {}", kVersion);
  // An empty scene has to be left out, because the reader refuses an empty name.
  if (!scene.empty()) out += ",\n  \"scene\": " + Quote(scene);
  if (screenWidth > 0 && screenHeight > 0) out += fmt::format(",\n  \"screen\": [{}, {}]", screenWidth, screenHeight);
  if (!comment.empty()) out += ",\n  \"comment\": " + Quote(comment);
  out += ",\n  \"events\": [";
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    out += i ? ",\n    " : "\n    ";
    out += fmt::format("{{ \"frame\": {}, \"type\": \"{}\"", e.frame, TypeName(e.type));
    switch (e.type) {
      case Type::Down:
      case Type::Move:
      case Type::Up:
        if (e.device == Device::Touch) out += ", \"device\": \"touch\"";
        // Mouse button 0 is the reader's default and is left out, while a touch always names its
        // finger, even finger 0.
        if (e.pointer != 0 || e.device == Device::Touch) out += fmt::format(", \"pointer\": {}", e.pointer);
        out += fmt::format(", \"x\": {}, \"y\": {}", Decimal(e.x), Decimal(e.y));
        break;
      case Type::KeyDown:
      case Type::KeyUp:
        out += fmt::format(", \"key\": \"{}\"", KeyCodeName(e.key));
        break;
      case Type::Scroll:
        out += fmt::format(", \"dx\": {}, \"dy\": {}", Decimal(e.dx), Decimal(e.dy));
        break;
      case Type::FocusLost:
        break;
      case Type::ButtonDown:
      case Type::ButtonUp:
        out += fmt::format(", \"button\": \"{}\"", ControllerButtonName(e.button));
        // Controller 1 is what the reader assumes when the member is absent.
        if (e.controller != 1) out += fmt::format(", \"controller\": {}", e.controller);
        break;
      case Type::Axis:
        out += fmt::format(", \"axis\": \"{}\", \"value\": {}", ControllerAxisName(e.axis), Decimal(e.value));
        if (e.controller != 1) out += fmt::format(", \"controller\": {}", e.controller);
        break;
    }
    if (!e.comment.empty()) out += ", \"comment\": " + Quote(e.comment);
    out += " }";
  }
  // With no events the brackets close on the same line, as "[]"; otherwise the closing one gets
  // its own line.
  out += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// Compares every field exactly, including those the event's type does not use, so two key events
// that differ only in x are unequal. A field added to Event has to be added here.
bool operator==(const Replay::Event& a, const Replay::Event& b) {
  return a.frame == b.frame && a.type == b.type && a.device == b.device && a.pointer == b.pointer && a.x == b.x &&
         a.y == b.y && a.key == b.key && a.dx == b.dx && a.dy == b.dy && a.controller == b.controller &&
         a.button == b.button && a.axis == b.axis && a.value == b.value && a.comment == b.comment;
}

}  // namespace fp
