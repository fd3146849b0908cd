// flagpeak-make-replay: writes a level's solution replay from a list of taps
// and drags, without playing it live. Each names a world point, an object of the
// scene, or a screen point; world points are projected through the level's
// camera as it stands at the end of the level's first frame, on the screen the
// taps file names. A drag that starts on a box aims the finger so that the
// carried box ends over its target, one that starts on an elevator so that the
// platform ends at its target's height. The format of both files is in
// docs/replays.md.
//
//   flagpeak-make-replay [--content DIR] TAPS.json OUT.replay

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/io/FileSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "tools/levels/LevelWorld.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A fault in the taps file or the scene: reported with where it is.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where a tap lands, or where a drag starts or ends.
struct Place {
  enum class Kind { Object, Point, Screen } kind = Kind::Point;
  std::string object;         // Kind::Object: a name, or a path of names ending in it ("Door 2/Pivot")
  fp::Vector3 point{0};       // Kind::Point: world position; Kind::Object: added to the object's position
  fp::Vector2 screen{0};      // Kind::Screen: 0..1 from the bottom left, used as is
};

struct Tap {
  Place at;                   // a tap's point, or where a drag's press lands
  bool drag = false;
  Place to;                   // a drag: where it ends (or what it aims at)
  int frames = 0;             // a drag: frames of moves, one move a frame
  int settle = 0;             // a drag: frames the finger rests at the end before it lifts
  int wait = 0;               // frames from this step's press to the next step's press
  std::string comment;
};

constexpr int kDragFrames = 20;    // frames of moves of a drag
constexpr int kCarrySettle = 30;   // frames a carry rests at its end: 0.8^30 of the glide is left
constexpr float kDragStart = 12;   // pixels of an elevator drag's first move: past the event system's 10

struct Taps {
  std::string scene;
  int width = 1280, height = 720;
  fp::Replay::Device device = fp::Replay::Device::Mouse;
  int start = 30, hold = 2, wait = 60;
  std::vector<Tap> taps;
};

int WholeNumber(const Json& j, const std::string& path, int lo, int hi) {
  if (!j.is_number_integer() || j.get<long long>() < lo || j.get<long long>() > hi)
    throw Refusal(fmt::format("{}: expected a whole number from {} to {}, not {}", path, lo, hi, j.dump()));
  return j.get<int>();
}

fp::Vector3 Vector(const Json& j, const std::string& path, size_t n) {
  if (!j.is_array() || j.size() != n) throw Refusal(fmt::format("{}: expected {} numbers, not {}", path, n, j.dump()));
  fp::Vector3 v{0};
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>()))
      throw Refusal(fmt::format("{}/{}: expected a number, not {}", path, i, j[i].dump()));
    v[int(i)] = j[i].get<float>();
  }
  return v;
}

void OnlyMembers(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) throw Refusal(fmt::format("{}/{}: not a member here", path, it.key()));
  }
}

// A place: {"object": name[, "offset": [x, y, z]]}, {"point": [x, y, z]} or
// {"screen": [x, y]}; in a drag, a bare name stands for {"object": name}.
Place ReadPlace(const Json& j, const std::string& at, const char* noun = "a place") {
  Place p;
  if (j.is_string() && !j.get<std::string>().empty()) {
    p.kind = Place::Kind::Object;
    p.object = j.get<std::string>();
    return p;
  }
  if (!j.is_object()) throw Refusal(at + ": expected an object name or a place object");
  int kinds = int(j.contains("object")) + int(j.contains("point")) + int(j.contains("screen"));
  if (kinds != 1) throw Refusal(at + ": " + noun + " has exactly one of \"object\", \"point\" and \"screen\"");
  if (j.contains("object")) {
    if (!j["object"].is_string() || j["object"].get<std::string>().empty())
      throw Refusal(at + "/object: expected an object name");
    p.kind = Place::Kind::Object;
    p.object = j["object"].get<std::string>();
    if (j.contains("offset")) p.point = Vector(j["offset"], at + "/offset", 3);
  } else if (j.contains("offset")) {
    throw Refusal(at + "/offset: only an object " + std::string(noun + 2) + " has an offset");
  } else if (j.contains("point")) {
    p.kind = Place::Kind::Point;
    p.point = Vector(j["point"], at + "/point", 3);
  } else {
    p.kind = Place::Kind::Screen;
    fp::Vector3 s = Vector(j["screen"], at + "/screen", 2);
    if (s.x < 0 || s.x > 1 || s.y < 0 || s.y > 1) throw Refusal(at + "/screen: expected [x, y] from 0 to 1");
    p.screen = {s.x, s.y};
  }
  return p;
}

Taps ReadTaps(const std::string& path) {
  fp::ReadResult file = fp::FileSystem::ReadFile(path);
  if (!file.ok()) throw Refusal(file.error);
  Json root;
  fp::JsonParseError parseError;
  if (!fp::ParseJson(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), root,
                     parseError))
    throw Refusal(fmt::format("{}: {}", path, parseError.Describe()));
  try {
    if (!root.is_object()) throw Refusal("/: expected an object with \"scene\" and \"taps\"");
    OnlyMembers(root, "", {"scene", "screen", "device", "start", "hold", "wait", "taps", "comment"});
    Taps t;
    if (!root.contains("scene") || !root["scene"].is_string() || root["scene"].get<std::string>().empty())
      throw Refusal("/scene: expected the level's scene name");
    t.scene = root["scene"].get<std::string>();
    if (root.contains("screen")) {
      const Json& s = root["screen"];
      if (!s.is_array() || s.size() != 2) throw Refusal("/screen: expected [width, height] in pixels");
      t.width = WholeNumber(s[0], "/screen/0", 1, fp::Replay::kMaxScreenSide);
      t.height = WholeNumber(s[1], "/screen/1", 1, fp::Replay::kMaxScreenSide);
    }
    if (root.contains("device")) {
      std::string d = root["device"].is_string() ? root["device"].get<std::string>() : "";
      if (d == "touch")
        t.device = fp::Replay::Device::Touch;
      else if (d != "mouse")
        throw Refusal("/device: expected mouse or touch");
    }
    if (root.contains("start")) t.start = WholeNumber(root["start"], "/start", 2, 1000000);
    if (root.contains("hold")) t.hold = WholeNumber(root["hold"], "/hold", 1, 1000);
    if (root.contains("wait")) t.wait = WholeNumber(root["wait"], "/wait", t.hold + 1, 1000000);
    if (!root.contains("taps") || !root["taps"].is_array() || root["taps"].empty())
      throw Refusal("/taps: expected a list of at least one tap");
    for (size_t i = 0; i < root["taps"].size(); ++i) {
      const Json& j = root["taps"][i];
      const std::string at = fmt::format("/taps/{}", i);
      if (!j.is_object()) throw Refusal(at + ": expected a tap object");
      Tap tap;
      if (j.contains("drag")) {
        OnlyMembers(j, at, {"drag", "to", "frames", "settle", "wait", "comment"});
        tap.drag = true;
        tap.at = ReadPlace(j["drag"], at + "/drag");
        if (!j.contains("to")) throw Refusal(at + ": a drag needs \"to\", where it ends");
        tap.to = ReadPlace(j["to"], at + "/to");
        tap.frames = j.contains("frames") ? WholeNumber(j["frames"], at + "/frames", 1, 10000) : kDragFrames;
        // Settle: a carried box glides a fifth of the way a frame, so the finger
        // rests long enough for it to arrive over the target before it lets go.
        tap.settle = j.contains("settle") ? WholeNumber(j["settle"], at + "/settle", 1, 10000) : -1;
        if (j.contains("wait")) tap.wait = WholeNumber(j["wait"], at + "/wait", 2, 1000000);
      } else {
        OnlyMembers(j, at, {"object", "offset", "point", "screen", "wait", "comment"});
        tap.at = ReadPlace(j, at, "a tap");
        tap.wait = j.contains("wait") ? WholeNumber(j["wait"], at + "/wait", t.hold + 1, 1000000) : t.wait;
      }
      if (j.contains("comment")) {
        if (!j["comment"].is_string()) throw Refusal(at + "/comment: expected a text");
        tap.comment = j["comment"].get<std::string>();
      }
      t.taps.push_back(std::move(tap));
    }
    return t;
  } catch (const Refusal& r) {
    throw Refusal(path + ": " + r.what());
  }
}

// Names from the object up, joined by '/'.
std::string PathOf(fp::Transform* t) {
  std::string p = t->gameObject()->name();
  for (fp::Transform* up = t->parent(); up; up = up->parent()) p = up->gameObject()->name() + "/" + p;
  return p;
}

// The active object whose path ends in `name` ("Pivot", "Door 2/Pivot"); it must be the only one.
fp::GameObject* FindObject(const std::string& name) {
  std::vector<fp::GameObject*> found;
  for (fp::Transform* t : fp::FindObjectsOfType<fp::Transform>()) {
    std::string path = PathOf(t);
    if (path == name || (path.size() > name.size() && path.ends_with("/" + name))) found.push_back(t->gameObject());
  }
  if (found.empty()) throw Refusal(fmt::format("no active object \"{}\" in the scene", name));
  if (found.size() > 1) {
    std::string list;
    for (fp::GameObject* g : found) list += "\n  " + PathOf(g->transform());
    throw Refusal(fmt::format("{} active objects are \"{}\"; name one by its path:{}", found.size(), name, list));
  }
  return found.front();
}

fp::Camera* LevelCamera() {
  std::vector<fp::game::GameLogic*> logic = fp::FindObjectsOfType<fp::game::GameLogic>();
  if (!logic.empty())
    if (fp::Camera* c = logic.front()->camera()) return c;
  return fp::Camera::main();
}

// The component of `type` ("Box", "Elevator") on the object or its nearest
// ancestor that has one: the controller and the event system find a press's
// handler the same way, from the collider hit up.
fp::GameObject* PieceOf(fp::GameObject* go, std::string_view type) {
  for (fp::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (fp::Component* c : t->gameObject()->components())
      if (c->GetType().name == type) return t->gameObject();
  return nullptr;
}

// Turns the steps' places into screen points, and keeps track of where the
// pieces that earlier drags moved now are (the scene itself stays as it was in
// the first frame: a carried box has landed on its target, an elevator stands
// at its new height).
class Aim {
public:
  enum class Piece { None, Box, Elevator };
  struct Drag {
    Piece piece = Piece::None;
    std::vector<fp::Vector2> points;  // the press, then one point a frame: 0..1 of the screen
    std::string what;                 // the press's comment
  };

  Aim(fp::Camera& camera, int width, int height) : camera_(camera), width_(float(width)), height_(float(height)) {}

  // A place's world point, with the pieces where the earlier drags left them.
  fp::Vector3 World(const Place& p, fp::GameObject** object = nullptr) const {
    if (p.kind != Place::Kind::Object) return p.point;
    fp::GameObject* go = FindObject(p.object);
    if (object) *object = go;
    fp::Vector3 at = go->transform()->position();
    // An object on (or under) a moved piece moves with it.
    for (fp::Transform* t = go->transform(); t; t = t->parent())
      if (auto it = moved_.find(t->gameObject()); it != moved_.end()) at += it->second;
    return at + p.point;
  }

  // A tap's point on the screen (0..1), refused when off it.
  fp::Vector2 Screen(const Place& p, const std::string& who, std::string* what = nullptr) const {
    if (p.kind == Place::Kind::Screen) {
      if (what) *what = fmt::format("screen ({}, {})", p.screen.x, p.screen.y);
      return p.screen;
    }
    const fp::Vector3 w = World(p);
    if (what)
      *what = p.kind == Place::Kind::Object ? "object " + p.object : fmt::format("point ({}, {}, {})", w.x, w.y, w.z);
    return Fraction(Pixels(w, who, what ? *what : std::string()), who, what ? *what : std::string());
  }

  Drag PlanDrag(const Tap& tap, const std::string& who) {
    Drag d;
    fp::GameObject* grabbed = nullptr;
    fp::Vector2 press;
    if (tap.at.kind == Place::Kind::Object) {
      fp::Vector3 w = World(tap.at, &grabbed);
      press = Pixels(w, who, "the drag's start");
    } else {
      press = tap.at.kind == Place::Kind::Screen ? fp::Vector2(tap.at.screen.x * width_, tap.at.screen.y * height_)
                                                 : Pixels(tap.at.point, who, "the drag's start");
      fp::RaycastHit hit;
      if (fp::Physics::Raycast(camera_.ScreenPointToRay(fp::Vector3(press, 0)), hit, fp::Physics::kInfinity))
        grabbed = hit.gameObject();
    }
    fp::GameObject* box = PieceOf(grabbed, "Box");
    fp::GameObject* elevator = box ? nullptr : PieceOf(grabbed, "Elevator");
    const std::string toWhat = tap.to.kind == Place::Kind::Object   ? "object " + tap.to.object
                               : tap.to.kind == Place::Kind::Screen ? "a screen point"
                                                                    : "a point";
    fp::Vector2 end;
    if (box) {
      d.piece = Piece::Box;
      d.what = fmt::format("carry \"{}\" to {}", box->name(), toWhat);
      end = CarryEnd(*box, tap.to, who, d.what);
    } else if (elevator) {
      d.piece = Piece::Elevator;
      d.what = fmt::format("drag \"{}\" to the height of {}", elevator->name(), toWhat);
      return LiftPoints(*elevator, press, tap, who, std::move(d));
    } else {
      d.what = fmt::format("drag to {}", toWhat);
      end = tap.to.kind == Place::Kind::Screen ? fp::Vector2(tap.to.screen.x * width_, tap.to.screen.y * height_)
                                               : Pixels(World(tap.to), who, d.what);
    }
    for (int k = 0; k <= tap.frames; ++k)
      d.points.push_back(Fraction(press + (end - press) * (float(k) / float(tap.frames)), who, d.what));
    return d;
  }

private:
  // Carrying: the controller holds the box over the ground met by the ray
  // through the finger's point raised by GameConstants' finger offset (in
  // pixels at the screen's dpi, 150 when the headless screen reports none), that
  // point kept 10 % inside the screen's edges. So the finger ends the offset
  // below the target's own screen point, which must lie inside those limits.
  fp::Vector2 CarryEnd(fp::GameObject& box, const Place& to, const std::string& who, const std::string& what) {
    fp::game::GameConstants* settings = fp::game::GameConstants::Instance();
    const fp::Vector2 offset = settings ? settings->FingerOffset() : fp::Vector2(0);
    if (to.kind == Place::Kind::Screen) return fp::Vector2(to.screen.x * width_, to.screen.y * height_) - offset;
    const fp::Vector3 target = World(to);
    const fp::Vector2 held = Pixels(target, who, what);
    if (held.x < 0.1f * width_ || held.x > 0.9f * width_ || held.y < 0.1f * height_ || held.y > 0.9f * height_)
      throw Refusal(fmt::format("{} ({}): the target shows at ({:.3f}, {:.3f}) of the screen, outside the middle "
                                "80 % where a carried box can be held",
                                who, what, held.x / width_, held.y / height_));
    // Where the box will rest: over the target, as high above the ground as it
    // stood at the start.
    const fp::Vector3 now = box.transform()->position() + Moved(&box);
    fp::RaycastHit ground;
    const float above = fp::Physics::Raycast(now, fp::Vector3(0, -1, 0), ground, 50.0f, 1) ? ground.distance : 0.4f;
    moved_[&box] = target + fp::Vector3(0, above, 0) - box.transform()->position();
    return held - offset;
  }

  // Lifting: the elevator takes the anchor where the first move, past the drag
  // threshold, meets its deck, and from then on rises by the height the finger's
  // ray gains on the camera-facing plane through that anchor. The finger ends on
  // the point of that plane straight up (along the camera's up) from the anchor
  // by the rise to the target's height.
  Drag LiftPoints(fp::GameObject& elevator, fp::Vector2 press, const Tap& tap, const std::string& who, Drag d) {
    if (tap.frames < 2)
      throw Refusal(fmt::format("{} ({}): an elevator drag needs 2 frames of moves at least", who, d.what));
    const fp::Vector3 deck = elevator.transform()->position() + Moved(&elevator);
    const float rise = World(tap.to).y - deck.y;
    if (std::fabs(rise) < 0.01f)
      throw Refusal(fmt::format("{} ({}): the elevator is at that height already", who, d.what));
    const fp::Vector2 first = press + fp::Vector2(0, rise > 0 ? kDragStart : -kDragStart);
    const fp::Ray ray = camera_.ScreenPointToRay(fp::Vector3(first, 0));
    if (std::fabs(ray.direction.y) < 1e-4f)
      throw Refusal(fmt::format("{} ({}): the press does not look down onto the deck", who, d.what));
    const float t = (deck.y - ray.origin.y) / ray.direction.y;
    if (t <= 0) throw Refusal(fmt::format("{} ({}): the deck is behind the camera", who, d.what));
    const fp::Vector3 anchor = ray.GetPoint(t);
    const fp::Vector3 up = camera_.transform()->up();
    if (up.y < 1e-3f) throw Refusal(fmt::format("{} ({}): the camera looks straight down", who, d.what));
    const fp::Vector2 end = Pixels(anchor + up * (rise / up.y), who, d.what);
    moved_[&elevator] = Moved(&elevator) + fp::Vector3(0, rise, 0);
    d.points.push_back(Fraction(press, who, d.what));
    const int rest = tap.frames - 1;
    for (int k = 0; k <= rest; ++k)
      d.points.push_back(Fraction(first + (end - first) * (float(k) / float(rest)), who, d.what));
    return d;
  }

  fp::Vector3 Moved(fp::GameObject* go) const {
    auto it = moved_.find(go);
    return it == moved_.end() ? fp::Vector3(0) : it->second;
  }

  fp::Vector2 Pixels(const fp::Vector3& world, const std::string& who, const std::string& what) const {
    const fp::Vector3 s = camera_.WorldToScreenPoint(world);
    if (s.z <= 0)
      throw Refusal(fmt::format("{} ({}) is off the screen: behind the camera ({:.2f} in front of it)", who, what, s.z));
    return {s.x, s.y};
  }

  fp::Vector2 Fraction(fp::Vector2 px, const std::string& who, const std::string& what) const {
    const fp::Vector2 at{px.x / width_, px.y / height_};
    if (at.x < 0 || at.x >= 1 || at.y < 0 || at.y >= 1)
      throw Refusal(fmt::format("{} ({}) is off the screen: at ({:.3f}, {:.3f}) of it", who, what, at.x, at.y));
    return at;
  }

  fp::Camera& camera_;
  float width_, height_;
  std::map<fp::GameObject*, fp::Vector3> moved_;  // how far each moved piece now stands from where the scene put it
};

int Run(const std::string& contentDir, const std::string& tapsPath, const std::string& outPath) {
  const Taps taps = ReadTaps(tapsPath);
  fp::tools::LevelWorld world({.contentDir = contentDir, .widthPx = taps.width, .heightPx = taps.height});
  if (!world.Start(taps.scene)) {
    std::string why;
    for (const fp::LogRecord& r : world.log().records())
      if (r.severity == fp::LogSeverity::Error) why += "\n  " + r.text;
    throw Refusal(fmt::format("scene \"{}\" did not load:{}", taps.scene, why));
  }
  world.Step(1);  // the level's first frame: its Awake, OnEnable and Start have run
  fp::Camera* camera = LevelCamera();
  if (!camera) throw Refusal(fmt::format("scene \"{}\" has no camera to project the taps through", taps.scene));

  fp::Replay replay;
  replay.scene = taps.scene;
  replay.screenWidth = taps.width;
  replay.screenHeight = taps.height;
  replay.comment = "Made by flagpeak-make-replay from " + std::filesystem::path(tapsPath).filename().string();
  Aim aim(*camera, taps.width, taps.height);
  int frame = taps.start;
  for (size_t i = 0; i < taps.taps.size(); ++i) {
    const Tap& tap = taps.taps[i];
    fp::Replay::Event e;
    e.device = taps.device;
    if (!tap.drag) {
      std::string what;
      const fp::Vector2 at = aim.Screen(tap.at, fmt::format("tap {}", i + 1), &what);
      e.x = at.x;
      e.y = at.y;
      e.frame = frame;
      if (taps.device == fp::Replay::Device::Mouse) {
        e.type = fp::Replay::Type::Move;  // the mouse hovers there first, as a hand would
        replay.events.push_back(e);
      }
      e.type = fp::Replay::Type::Down;
      e.comment = fmt::format("tap {}: {}", i + 1, what) + (tap.comment.empty() ? "" : " (" + tap.comment + ")");
      replay.events.push_back(e);
      e.comment.clear();
      e.type = fp::Replay::Type::Up;
      e.frame = frame + taps.hold;
      replay.events.push_back(e);
      frame += tap.wait;
      continue;
    }
    Aim::Drag d = aim.PlanDrag(tap, fmt::format("step {}", i + 1));
    const int settle = tap.settle > 0 ? tap.settle : d.piece == Aim::Piece::Box ? kCarrySettle : taps.hold;
    const int wait = tap.wait > 0 ? tap.wait : tap.frames + settle + taps.wait;
    if (wait <= tap.frames + settle)
      throw Refusal(fmt::format("{}: /taps/{}/wait: {} frames do not cover the drag's {} frames of moves and {} of "
                                "rest", tapsPath, i, wait, tap.frames, settle));
    e.x = d.points.front().x;
    e.y = d.points.front().y;
    e.frame = frame;
    if (taps.device == fp::Replay::Device::Mouse) {
      e.type = fp::Replay::Type::Move;
      replay.events.push_back(e);
    }
    e.type = fp::Replay::Type::Down;
    e.comment = fmt::format("step {}: {}", i + 1, d.what) + (tap.comment.empty() ? "" : " (" + tap.comment + ")");
    replay.events.push_back(e);
    e.comment.clear();
    e.type = fp::Replay::Type::Move;
    for (size_t k = 1; k < d.points.size(); ++k) {
      e.x = d.points[k].x;
      e.y = d.points[k].y;
      e.frame = frame + int(k);
      replay.events.push_back(e);
    }
    e.type = fp::Replay::Type::Up;
    e.frame = frame + tap.frames + settle;
    replay.events.push_back(e);
    frame += wait;
  }
  fp::Status written = fp::FileSystem::WriteFileAtomic(outPath, replay.ToText());
  if (!written) throw Refusal(written.error());
  std::printf("%s: %zu steps over frames %d..%d of scene \"%s\" on a %dx%d screen\n", outPath.c_str(), taps.taps.size(),
              taps.start, replay.lastFrame(), taps.scene.c_str(), taps.width, taps.height);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string content = fp::DefaultContentFolder();
  std::vector<std::string> files;
  bool verbose = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content" && i + 1 < args.size()) {
      content = args[++i];
    } else if (args[i] == "--verbose") {
      verbose = true;
    } else if (args[i] == "--help" || args[i] == "-h" || args[i].starts_with("--")) {
      std::fprintf(args[i].starts_with("--h") || args[i] == "-h" ? stdout : stderr,
                   "usage: flagpeak-make-replay [--content DIR] [--verbose] TAPS.json OUT.replay\n"
                   "  writes a replay that taps world points, objects or screen points of a level\n"
                   "  (see docs/replays.md)\n");
      return args[i] == "--help" || args[i] == "-h" ? 0 : 2;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) {
    std::fprintf(stderr, "flagpeak-make-replay: expected TAPS.json and OUT.replay (--help for more)\n");
    return 2;
  }
  fp::Log::SetStderr(verbose);
  try {
    return Run(content, files[0], files[1]);
  } catch (const Refusal& r) {
    std::fprintf(stderr, "flagpeak-make-replay: %s\n", r.what());
    return 1;
  }
}
