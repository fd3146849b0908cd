// flagpeak-make-replay: writes a level's solution replay from a list of taps,
// without playing it live. Each tap names a world point, an object of the
// scene, or a screen point; world points are projected through the level's
// camera as it stands at the end of the level's first frame, on the screen the
// taps file names. The format of both files is in docs/replays.md.
//
//   flagpeak-make-replay [--content DIR] TAPS.json OUT.replay

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "game/level/GameLogic.h"
#include "tools/levels/LevelWorld.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <cstdio>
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

struct Tap {
  enum class Kind { Object, Point, Screen } kind = Kind::Point;
  std::string object;         // Kind::Object: a name, or a path of names ending in it ("Door 2/Pivot")
  fp::Vector3 point{0};       // Kind::Point: world position; Kind::Object: added to the object's position
  fp::Vector2 screen{0};      // Kind::Screen: 0..1 from the bottom left, used as is
  int wait = 0;               // frames from this tap's press to the next tap's press
  std::string comment;
};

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
      OnlyMembers(j, at, {"object", "offset", "point", "screen", "wait", "comment"});
      Tap tap;
      int kinds = int(j.contains("object")) + int(j.contains("point")) + int(j.contains("screen"));
      if (kinds != 1) throw Refusal(at + ": a tap has exactly one of \"object\", \"point\" and \"screen\"");
      if (j.contains("object")) {
        if (!j["object"].is_string() || j["object"].get<std::string>().empty())
          throw Refusal(at + "/object: expected an object name");
        tap.kind = Tap::Kind::Object;
        tap.object = j["object"].get<std::string>();
        if (j.contains("offset")) tap.point = Vector(j["offset"], at + "/offset", 3);
      } else if (j.contains("offset")) {
        throw Refusal(at + "/offset: only an object tap has an offset");
      } else if (j.contains("point")) {
        tap.kind = Tap::Kind::Point;
        tap.point = Vector(j["point"], at + "/point", 3);
      } else {
        tap.kind = Tap::Kind::Screen;
        fp::Vector3 s = Vector(j["screen"], at + "/screen", 2);
        if (s.x < 0 || s.x > 1 || s.y < 0 || s.y > 1) throw Refusal(at + "/screen: expected [x, y] from 0 to 1");
        tap.screen = {s.x, s.y};
      }
      tap.wait = j.contains("wait") ? WholeNumber(j["wait"], at + "/wait", t.hold + 1, 1000000) : t.wait;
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
  int frame = taps.start;
  for (size_t i = 0; i < taps.taps.size(); ++i) {
    const Tap& tap = taps.taps[i];
    std::string what;
    fp::Vector2 at;
    if (tap.kind == Tap::Kind::Screen) {
      at = tap.screen;
      what = fmt::format("screen ({}, {})", at.x, at.y);
    } else {
      fp::Vector3 world = tap.point;
      if (tap.kind == Tap::Kind::Object) {
        world += FindObject(tap.object)->transform()->position();
        what = "object " + tap.object;
      } else {
        what = fmt::format("point ({}, {}, {})", world.x, world.y, world.z);
      }
      const fp::Vector3 s = camera->WorldToScreenPoint(world);
      at = {s.x / float(taps.width), s.y / float(taps.height)};
      if (s.z <= 0 || at.x < 0 || at.x >= 1 || at.y < 0 || at.y >= 1)
        throw Refusal(fmt::format("tap {} ({}) is off the screen: at ({:.3f}, {:.3f}) of it, {:.2f} in front of the camera",
                                  i + 1, what, at.x, at.y, s.z));
    }
    fp::Replay::Event e;
    e.device = taps.device;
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
  }
  fp::Status written = fp::FileSystem::WriteFileAtomic(outPath, replay.ToText());
  if (!written) throw Refusal(written.error());
  std::printf("%s: %zu taps over frames %d..%d of scene \"%s\" on a %dx%d screen\n", outPath.c_str(), taps.taps.size(),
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
