// flagpeak-validate-levels: checks every level scene of a content folder's build
// list (the scenes whose names start with "L"), each in a fresh headless world:
//  1. it loads, and neither loading nor its first frames log an error or an
//     unresolved reference;
//  2. it has a level controller (GameLogic) and heroes tagged with its HeroTag;
//  3. the controller's navigation mesh is built and has walkable polygons;
//  4. every Key opens some Door of the scene (a negative id opens any door);
//  5. framing: the level camera carries a LevelCameraFit, and with the virtual
//     screen at 16:9, 9:16, 9:19.5, 4:3 and 21:9 in turn every box of the
//     playfield (LevelCameraFit::Playfield: the renderers of the level's
//     geometry and pieces, cut at the height fog's line; not the scenery
//     around it) projects inside the view and in front of the near plane; at
//     16:9, the screen the solutions are recorded on, the fit leaves the
//     scene's camera where it is;
//  6. the pieces tell each other apart (CheckPieceLooks): keys and padlocks of
//     one id share a look and different ids do not, the two ends of a doorway
//     pair show one sign and one glow, different pairs different ones;
//  7. the moving pieces (CheckMovingPieces): boxes are bodies on a layer taps
//     and the carry's ground probe do not hit; every toggle and pressure plate
//     drives something that exists, and the doors it drives show its badge; the
//     pieces the solution and the detour name in their comments (`carry "Box A"`,
//     `drag "Elevator 1"`) exist and carry a Box or an Elevator that a drag moves;
//  8. the puzzle (CheckPuzzle): the solver (game/solver) finds a shortest plan
//     from the level's start, of more than one action; the line of a level
//     shows the plan's length, its decision points and dead ends;
//  9. its solution, <content>/Solutions/<scene>.replay, completes the level when
//     the executable plays it headless with --until-complete.
//  Also, unless --skip-solutions: taps on the flag place alone do not complete it
//     (CheckFlagTapsAlone), Solutions/Detours/<scene>.replay, a wrong choice
//     and the way back, completes it where there is one (CheckDetour), and the
//     solver's plan, turned into taps by flagpeak-make-replay, completes it
//     (CheckPlanTaps).
// Prints one line per level and exits 0 when all pass, 1 when one fails, 2 on
// bad arguments. A build list without level scenes is reported and passes,
// unless --require-levels is given.

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/io/FileSystem.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "game/level/Box.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/FlagPlace.h"
#include "game/level/GenericToggle.h"
#include "game/level/PressurePlate.h"
#include "game/level/GameLogic.h"
#include "game/level/Key.h"
#include "game/level/LevelCameraFit.h"
#include "game/solver/PuzzleBuilder.h"
#include "game/solver/Solver.h"
#include "tools/levels/LevelWorld.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string content = fp::DefaultContentFolder();
  std::string flagpeak = FLAGPEAK_EXE;
  std::string makeReplay = FLAGPEAK_MAKE_REPLAY_EXE;
  std::vector<std::string> only;  // --scene NAME (repeatable): just these
  int frames = 20000;
  int warmupFrames = 3;
  bool requireLevels = false;
  bool skipSolutions = false;
  bool showPlans = false;
  std::string keepPlans;  // --keep-plans DIR: the plans' taps files and replays are kept there
  // --plan-taps-open NAME (repeatable): levels whose solver plan the taps cannot
  // play through yet (a gap of the plan-to-taps step, not of the level: its own
  // solution is checked as ever). Their plan-taps faults are printed as open and
  // do not fail the level; a listed level whose plan now completes does, so the
  // list stays exact.
  std::vector<std::string> planTapsOpen;
};

// Runs a program, stdout to /dev/null; returns its exit code (-1: it did not
// exit normally) and the tail of what it wrote to stderr.
int RunProgram(const std::vector<std::string>& argv, std::string& errTail) {
  char errPath[] = "/tmp/flagpeak-validate-XXXXXX";
  int errFd = mkstemp(errPath);
  if (errFd < 0) return errTail = "cannot make a temporary file", -1;
  pid_t pid = fork();
  if (pid == 0) {
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    std::vector<std::string> copy = argv;
    std::vector<char*> raw;
    for (std::string& a : copy) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  close(errFd);
  int code = -1;
  if (pid > 0) {
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done == pid && WIFEXITED(status)) code = WEXITSTATUS(status);
  } else {
    errTail = "cannot start a process";
  }
  std::ifstream in(errPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("[INFO]")) lines.push_back(line);
  unlink(errPath);
  for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) errTail += "\n      " + lines[i];
  return code;
}

// A level must not complete from taps on its flag place alone: every level of
// the game asks for something first (a key, a gate, a doorway to open). The
// check plays a replay made here, from where each flag place shows on the
// 16:9 screen the solutions are recorded on: three taps on it, 5 s apart (the
// first once the hero has faded in), and 5 s more for a walk to end. The run
// must end without a completion (exit code 3).
void CheckFlagTapsAlone(const Options& o, const std::string& scene, std::vector<std::string>& faults) {
  constexpr int kWidth = 1280, kHeight = 720, kFirst = 45, kGap = 150, kTaps = 3;
  fp::Replay replay;
  replay.scene = scene;
  replay.screenWidth = kWidth;
  replay.screenHeight = kHeight;
  replay.comment = "Taps only the flag places (flagpeak-validate-levels)";
  {
    fp::tools::LevelWorld world({.contentDir = o.content, .widthPx = kWidth, .heightPx = kHeight});
    if (!world.Start(scene)) return;  // reported by the scene checks
    world.Step(1);
    std::vector<fp::game::GameLogic*> logic = fp::FindObjectsOfType<fp::game::GameLogic>();
    fp::Camera* cam = logic.empty() || !logic.front()->camera() ? fp::Camera::main() : logic.front()->camera();
    std::vector<fp::game::FlagPlace*> places = fp::FindObjectsOfType<fp::game::FlagPlace>();
    if (!cam || places.empty()) {
      faults.push_back(cam ? "no active flag place to tap" : "no level camera to tap the flag place through");
      return;
    }
    std::vector<fp::Vector2> spots;
    for (fp::game::FlagPlace* p : places) {
      const fp::Vector3 s = cam->WorldToScreenPoint(p->transform()->position());
      const fp::Vector2 at(s.x / kWidth, s.y / kHeight);
      if (s.z <= 0 || at.x < 0 || at.x >= 1 || at.y < 0 || at.y >= 1) {
        faults.push_back(fmt::format("flag place \"{}\" is off the {}x{} screen", p->gameObject()->name(), kWidth,
                                     kHeight));
        return;
      }
      spots.push_back(at);
    }
    for (int i = 0; i < kTaps; ++i) {
      const fp::Vector2& at = spots[size_t(i) % spots.size()];
      fp::Replay::Event e;
      e.x = at.x;
      e.y = at.y;
      e.frame = kFirst + i * kGap;
      for (fp::Replay::Type type : {fp::Replay::Type::Move, fp::Replay::Type::Down, fp::Replay::Type::Up}) {
        e.type = type;
        replay.events.push_back(e);
        e.frame += 1;
      }
    }
  }
  std::string dir = (std::filesystem::temp_directory_path() / "flagpeak-validate-flag-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    faults.push_back("cannot make a folder for the flag-place replay");
    return;
  }
  const std::string file = dir + "/flag-only.replay";
  std::string tail;
  int code = -1;
  if (fp::Status written = fp::FileSystem::WriteFileAtomic(file, replay.ToText()); !written) {
    faults.push_back("cannot write the flag-place replay: " + written.error());
  } else {
    std::filesystem::create_directory(dir + "/data");
    code = RunProgram({o.flagpeak, "--headless", "--content", o.content, "--scene", scene, "--replay", file,
                       "--until-complete", "--frames", std::to_string(kFirst + kTaps * kGap), "--data-dir",
                       dir + "/data"},
                      tail);
    if (code == 0)
      faults.push_back("tapping only the flag place completes the level: nothing stands between the hero and it");
    else if (code != 3)
      faults.push_back(fmt::format("the flag-place replay run failed (exit code {}):{}", code, tail));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The screens the framing check puts the level on: landscape phones and
// monitors, upright phones, a tablet, an ultra-wide monitor. The first is the
// screen the solutions are recorded on.
struct Aspect {
  const char* name;
  int width, height;
};
constexpr Aspect kAspects[] = {
    {"16:9", 1280, 720}, {"9:16", 720, 1280}, {"9:19.5", 1080, 2340}, {"4:3", 1024, 768}, {"21:9", 1680, 720}};

std::string PathOf(const fp::Transform* t) {
  std::string path = t->gameObject()->name();
  for (const fp::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

// What of a box a camera does not show: empty when all of it is in view.
std::string OutsideOfView(const fp::Camera& cam, const fp::Bounds& b) {
  const float eps = 1e-4f;
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, nearest = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const fp::Vector3 c(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
    const fp::Vector3 v = cam.WorldToViewportPoint(c);
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    nearest = std::min(nearest, v.z);
  }
  std::vector<std::string> sides;
  if (nearest < cam.nearClipPlane()) sides.push_back(fmt::format("before the near plane (depth {:.2f})", nearest));
  if (x0 < -eps) sides.push_back(fmt::format("past the left edge (x {:.3f})", x0));
  if (x1 > 1 + eps) sides.push_back(fmt::format("past the right edge (x {:.3f})", x1));
  if (y0 < -eps) sides.push_back(fmt::format("below the bottom edge (y {:.3f})", y0));
  if (y1 > 1 + eps) sides.push_back(fmt::format("above the top edge (y {:.3f})", y1));
  std::string out;
  for (const std::string& s : sides) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Check 5: the playfield in view on every screen shape. The boxes are taken
// as the scene loaded, before the level merges its geometry's meshes (merged
// renderers' boxes span whole groups of islands), and afresh: the fit's own
// list must not be what decides whether the fit is right.
struct Framing {
  fp::Ref<fp::Camera> camera;
  fp::Ref<fp::game::LevelCameraFit> fit;
  std::vector<fp::game::LevelCameraFit::PlayfieldBox> boxes;
};

Framing TakeFraming() {
  Framing f;
  std::vector<fp::game::GameLogic*> logic = fp::FindObjectsOfType<fp::game::GameLogic>();
  f.camera = logic.empty() ? fp::Camera::main() : logic.front()->camera();
  if (f.camera) f.fit = f.camera->GetComponent<fp::game::LevelCameraFit>();
  f.boxes = fp::game::LevelCameraFit::Playfield(f.fit ? f.fit->m_Geometry.get() : nullptr);
  return f;
}

// Leaves the world's screen at 16:9.
void CheckFraming(fp::tools::LevelWorld& world, const Framing& f, std::vector<std::string>& faults) {
  fp::Camera* cam = f.camera.get();
  fp::game::LevelCameraFit* fit = f.fit.get();
  if (!cam) {
    faults.push_back("no level camera");
    return;
  }
  // Without a fit the shapes are still tried: the faults show what falls off.
  if (!fit)
    faults.push_back(fmt::format("the level camera \"{}\" has no LevelCameraFit: it frames one screen shape only",
                                 cam->gameObject()->name()));
  if (f.boxes.empty()) {
    faults.push_back("the playfield is empty: no renderer under the level controller or on a piece");
    return;
  }
  const fp::Vector3 authored = cam->transform()->position();
  const float authoredSize = cam->orthographicSize();
  for (const Aspect& a : kAspects) {
    world.Resize(a.width, a.height);
    world.Step(1);
    if (fit && &a == &kAspects[0]) {
      if (fit->back() != 0 || cam->transform()->position() != authored || cam->orthographicSize() != authoredSize)
        faults.push_back(fmt::format(
            "at {} the camera fit moves the camera {:.3f} back: the scene's camera pose does not show the whole "
            "playfield with the fit's margin on the screen the solutions are recorded on, so they would tap "
            "elsewhere (frame it further out)",
            a.name, fit->back()));
    }
    int outside = 0;
    for (const auto& box : f.boxes) {
      std::string what = OutsideOfView(*cam, box.bounds);
      if (what.empty()) continue;
      if (++outside <= 3)
        faults.push_back(fmt::format("at {} ({}x{}) \"{}\" is out of view: {}", a.name, a.width, a.height,
                                     box.renderer ? PathOf(box.renderer->transform()) : std::string("(destroyed)"), what));
    }
    if (outside > 3) faults.push_back(fmt::format("at {}: {} more playfield boxes out of view", a.name, outside - 3));
  }
  world.Resize(kAspects[0].width, kAspects[0].height);
  world.Step(1);
}

// The atlas name of the sprite on `t`'s child at `path` (or on `t` itself when
// the path is empty), or "" when there is none or it is switched off.
std::string ShownSpriteName(const fp::Transform* t, std::string_view path) {
  const fp::Transform* at = path.empty() ? t : t->Find(path);
  if (!at || !at->gameObject()->activeInHierarchy()) return "";
  const fp::SpriteRenderer* r = at->gameObject()->GetComponentInChildren<fp::SpriteRenderer>();
  return r && r->sprite() ? r->sprite()->name() : "";
}

// "Key_Teal" -> "Teal": the id's look, shared by its keys and padlocks.
std::string LookOf(const std::string& spriteName) {
  const size_t cut = spriteName.find('_');
  return cut == std::string::npos ? spriteName : spriteName.substr(cut + 1);
}

// Check 6: the pieces tell each other apart. The keys and padlocks of one id
// share one look (the sprites' names after "_": "Key_Teal", "Lock_Teal") and
// different ids (the gold key included) have different looks; the doors of a
// doorway pair (joined through `others`, each with its doorway shown) show one
// sign ("Sign" over the lintel) and glow with one material, and no two pairs
// of the level share a sign or a glow.
void CheckPieceLooks(std::vector<std::string>& faults) {
  std::map<int, std::string> looks;  // id -> look; the gold key's under -1
  auto note = [&](int id, const std::string& look, const std::string& what) {
    if (look.empty()) {
      faults.push_back(what + " shows no sprite");
      return;
    }
    auto [it, added] = looks.emplace(id, look);
    if (!added && it->second != look)
      faults.push_back(fmt::format("{} looks \"{}\", another piece of id {} \"{}\"", what, look, id, it->second));
  };
  for (fp::game::Key* key : fp::FindObjectsOfType<fp::game::Key>(true))
    note(key->Id < 0 ? -1 : key->Id, LookOf(ShownSpriteName(key->transform(), "")),
         fmt::format("key \"{}\"", key->gameObject()->name()));
  std::vector<fp::game::Door*> doors = fp::FindObjectsOfType<fp::game::Door>(true);
  for (fp::game::Door* d : doors)
    if (d->isLocked() && d->Id() > 0)
      note(d->Id(), LookOf(ShownSpriteName(d->transform(), "Lock")),
           fmt::format("the padlock of door \"{}\"", d->gameObject()->name()));
  for (auto a = looks.begin(); a != looks.end(); ++a)
    for (auto b = std::next(a); b != looks.end(); ++b)
      if (a->second == b->second)
        faults.push_back(fmt::format("ids {} and {} look the same (\"{}\")", a->first, b->first, a->second));

  // Pairs: doors whose doorway shows, grouped through the links between them.
  auto shown = [](const fp::game::Door* d) { return d->m_Door && d->m_Door->activeInHierarchy(); };
  std::map<const fp::game::Door*, const fp::game::Door*> group;
  auto root = [&](const fp::game::Door* d) {
    while (group.at(d) != d) d = group.at(d);
    return d;
  };
  for (fp::game::Door* d : doors)
    if (shown(d)) group.emplace(d, d);
  for (fp::game::Door* d : doors)
    for (const fp::Ref<fp::game::Door>& o : d->others)
      if (group.count(d) && o && group.count(o.get())) group[root(o.get())] = root(d);
  struct Pair {
    std::string sign;
    const fp::Material* glow = nullptr;
    std::string door;
  };
  std::map<const fp::game::Door*, Pair> pairs;
  for (auto& [d, up] : group) {
    const bool alone = std::none_of(group.begin(), group.end(),
                                    [&](const auto& e) { return e.first != d && root(e.first) == root(d); });
    if (alone) continue;
    const std::string name = d->gameObject()->name();
    const std::string sign = ShownSpriteName(d->transform(), "Sign");
    const fp::Renderer* surface = d->m_Door->GetComponent<fp::Renderer>();
    const fp::Material* glow = surface ? surface->sharedMaterial() : nullptr;
    if (sign.empty()) faults.push_back(fmt::format("door \"{}\" is one end of a doorway pair but shows no sign", name));
    auto [it, added] = pairs.emplace(root(d), Pair{sign, glow, name});
    if (!added && (it->second.sign != sign || it->second.glow != glow))
      faults.push_back(fmt::format("doors \"{}\" and \"{}\" are one doorway pair but show different signs or glows",
                                   it->second.door, name));
  }
  for (auto a = pairs.begin(); a != pairs.end(); ++a)
    for (auto b = std::next(a); b != pairs.end(); ++b)
      if (a->second.sign == b->second.sign || a->second.glow == b->second.glow)
        faults.push_back(fmt::format("the doorway pairs of \"{}\" and \"{}\" share a sign or a glow", a->second.door,
                                     b->second.door));
}

// The symbol a switch shows (its badge's or its plate's sprite, "Switch_Plus" or
// "Symbol_Plus" -> "Plus"), or "" when none shows.
std::string SwitchLook(const fp::game::GenericToggle& s) {
  std::string sprite = ShownSpriteName(s.transform(), "Badge");
  if (sprite.empty()) sprite = ShownSpriteName(s.transform(), "Top/Symbol");
  return sprite.empty() ? "" : LookOf(sprite);
}

// Check 7: the moving pieces. `comments`: the event comments of the replays
// that play the level (the file's name first), whose `carry "X"` and `drag "X"`
// name the pieces they move.
void CheckMovingPieces(const std::vector<std::pair<std::string, std::string>>& comments,
                       std::vector<std::string>& faults) {
  for (fp::game::Box* box : fp::FindObjectsOfType<fp::game::Box>(true)) {
    const std::string name = box->gameObject()->name();
    const int layer = box->gameObject()->layer();
    if (layer == 0 || layer == 2)
      faults.push_back(fmt::format("box \"{}\" is on layer {}: a box is on a layer of its own (not 0, which taps and "
                                   "the carry's ground probe hit, nor 2, which rays ignore)",
                                   name, layer));
    const fp::Collider* solid = nullptr;
    for (const fp::Collider* c : box->GetComponents<fp::Collider>())
      if (!c->isTrigger()) solid = c;
    if (!box->GetComponent<fp::Rigidbody>() || !solid)
      faults.push_back(fmt::format("box \"{}\" needs a Rigidbody and a solid collider on its own object", name));
  }

  std::set<const fp::game::Elevator*> switched;
  std::map<std::string, std::pair<std::string, std::set<const void*>>> bySymbol;  // look -> (switch, targets)
  for (fp::game::GenericToggle* s : fp::FindObjectsOfType<fp::game::GenericToggle>(true)) {
    const std::string name = s->gameObject()->name();
    if (s->doors.empty() && s->elevators.empty())
      faults.push_back(fmt::format("switch \"{}\" drives nothing: its doors and elevators are empty", name));
    const std::string look = SwitchLook(*s);
    if (!s->doors.empty() && look.empty())
      faults.push_back(fmt::format("switch \"{}\" drives doors but shows no symbol", name));
    std::set<const void*> targets;
    for (size_t i = 0; i < s->doors.size(); ++i) {
      const fp::game::Door* d = s->doors[i].get();
      if (!d) {
        faults.push_back(fmt::format("switch \"{}\": doors/{} is no Door of the scene", name, i));
        continue;
      }
      targets.insert(d);
      const std::string badge = LookOf(ShownSpriteName(d->transform(), "Badge L"));
      if (!look.empty() && badge != look)
        faults.push_back(fmt::format("door \"{}\" is driven by switch \"{}\" ({}) but shows {}", d->gameObject()->name(),
                                     name, look, badge.empty() ? std::string("no badge") : "the badge " + badge));
    }
    for (size_t i = 0; i < s->elevators.size(); ++i) {
      if (!s->elevators[i]) {
        faults.push_back(fmt::format("switch \"{}\": elevators/{} is no Elevator of the scene", name, i));
        continue;
      }
      switched.insert(s->elevators[i].get());
      targets.insert(s->elevators[i].get());
    }
    if (look.empty() || s->doors.empty()) continue;
    auto [it, added] = bySymbol.emplace(look, std::make_pair(name, targets));
    if (!added && it->second.second != targets)
      faults.push_back(fmt::format("switches \"{}\" and \"{}\" show one symbol ({}) but drive different pieces",
                                   it->second.first, name, look));
  }

  // `carry "Box A"`, `drag "Elevator 1"`: the quoted text is an object's name.
  static const std::regex kMoves(R"re((carry|drag) "([^"]+)")re");
  for (const auto& [file, comment] : comments) {
    for (std::sregex_iterator m(comment.begin(), comment.end(), kMoves), end; m != end; ++m) {
      const bool carry = (*m)[1] == "carry";
      const std::string name = (*m)[2];
      std::vector<fp::GameObject*> named;
      for (fp::Transform* t : fp::FindObjectsOfType<fp::Transform>())
        if (t->gameObject()->name() == name) named.push_back(t->gameObject());
      const std::string what = fmt::format("{} {} \"{}\"", file, carry ? "carries" : "drags", name);
      if (named.empty()) {
        faults.push_back(what + ", but no active object of the scene has that name");
        continue;
      }
      bool piece = false, dragged = false;
      for (fp::GameObject* go : named) {
        if (carry) {
          piece = piece || go->GetComponent<fp::game::Box>();
        } else if (fp::game::Elevator* e = go->GetComponent<fp::game::Elevator>()) {
          piece = true;
          dragged = dragged || (!e->ignoneInput && !switched.count(e));
        }
      }
      if (!piece)
        faults.push_back(what + fmt::format(", but it has no {} component", carry ? "Box" : "Elevator"));
      else if (!carry && !dragged)
        faults.push_back(what + ", but a switch drives that elevator and it ignores drags");
    }
  }
}

// A wrong choice must not strand the hero: where a level has one worth
// showing, <content>/Solutions/Detours/<scene>.replay makes it and finds the
// way back, and must complete the level as the solution does.
void CheckDetour(const Options& o, const std::string& scene, std::vector<std::string>& faults) {
  const std::string detour = o.content + "/Solutions/Detours/" + scene + ".replay";
  if (!std::filesystem::is_regular_file(detour)) return;
  if (fp::Expected<fp::Replay> replay = fp::Replay::Load(detour); !replay) {
    faults.push_back("bad detour replay: " + replay.error());
    return;
  }
  std::string data = (std::filesystem::temp_directory_path() / "flagpeak-validate-detour-XXXXXX").string();
  if (!mkdtemp(data.data())) {
    faults.push_back("cannot make a data folder for the detour run");
    return;
  }
  std::string tail;
  const int code = RunProgram({o.flagpeak, "--headless", "--content", o.content, "--scene", scene, "--replay", detour,
                               "--until-complete", "--frames", std::to_string(o.frames), "--data-dir", data},
                              tail);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (code == 3)
    faults.push_back(fmt::format("the detour {} does not complete the level within {} frames: the wrong choice "
                                 "strands the hero:{}",
                                 detour, o.frames, tail));
  else if (code != 0)
    faults.push_back(fmt::format("the detour run failed (exit code {}):{}", code, tail));
}

// The solver's puzzle of the level as it starts: a shortest plan of more than
// one action must exist. `figures` gets the plan's length, decision points,
// dead ends and states searched; `plan` the plan, a line an action.
void CheckPuzzle(std::string& figures, std::vector<std::string>& plan, std::optional<fp::game::solver::Solver>& kept,
                 std::vector<std::string>& faults) {
  fp::Expected<fp::game::solver::Puzzle> puzzle = fp::game::solver::PuzzleBuilder::FromLevel();
  if (!puzzle) {
    faults.push_back("the solver cannot make the level's puzzle: " + puzzle.error());
    return;
  }
  const fp::game::solver::Solver solver(std::move(puzzle).value());
  const fp::game::solver::Solver::Analysis a = solver.Analyse();
  figures = fmt::format("plan {}, decision points {}, dead ends {}, states {}", a.plan.size(), a.decisionPoints,
                        a.deadEnds, a.states);
  if (!a.complete) faults.push_back(fmt::format("the solver stopped after {} states", a.states));
  if (!a.solved)
    faults.push_back(fmt::format("the solver finds no way to plant the flag ({} states from the start, {} regions)",
                                 a.states, solver.puzzle().regions.size()));
  else if (a.plan.size() == 1)
    faults.push_back("the solver finds it trivial: one action, " + a.plan.front().Describe(solver.puzzle()));
  for (size_t i = 0; i < a.plan.size(); ++i) plan.push_back(fmt::format("{}. {}", i + 1, a.plan[i].Describe(solver.puzzle())));
  if (a.solved) kept.emplace(solver);
}

constexpr int kPlanFps = 30;
constexpr int kPlanPullFrames = 150;  // from a lever's tap: its lifts glide, the mesh is rebuilt
constexpr int kPlanDragFrames = 30;   // frames of moves of a lift's drag
constexpr int kPlanCarryFrames = 20 + 30 + 60;  // a carry's moves, its rest over the plate, the plate's press

// The fewest doorways between two regions of a puzzle, whatever their locks.
int DoorwaysBetween(const fp::game::solver::Puzzle& p, int from, int to) {
  std::vector<int> best(p.regions.size(), INT_MAX);
  std::deque<int> todo{from};
  best[from] = 0;
  while (!todo.empty()) {
    const int r = todo.front();
    todo.pop_front();
    for (const auto& q : p.passages) {
      if (q.a != r && q.b != r) continue;
      const int other = q.a == r ? q.b : q.a;
      const int cost = best[r] + (q.kind == fp::game::solver::Puzzle::PassageKind::Doorway ? 1 : 0);
      if (cost >= best[other]) continue;
      best[other] = cost;
      if (cost == best[r]) todo.push_front(other);
      else todo.push_back(other);
    }
  }
  return best[to] == INT_MAX ? 0 : best[to];
}

// Frames a walk takes, as the level generator times its solutions: about 1.2
// units a second along a way half again as long as the straight line, 1.6 s a
// doorway and 1.5 s for picking, unlocking or planting; a second more to spare.
int WalkFrames(float distance, int doorways) {
  const double seconds = distance * 1.5 / 1.2 + doorways * 1.6 + 1.5 + 1.0;
  return static_cast<int>(std::ceil(seconds * kPlanFps));
}

// The solver's plan as the taps file of flagpeak-make-replay: walks tap the
// floor under their target, levers their collider, carries and drags start on
// their piece; each waits for the walk before it. Empty (with a fault) when an
// action cannot be aimed.
nlohmann::json PlanTaps(const std::string& scene, const fp::game::solver::Solver& solver,
                        std::vector<std::string>& faults) {
  using Kind = fp::game::solver::PuzzleAction::Kind;
  const fp::game::solver::Puzzle& p = solver.puzzle();
  const std::vector<fp::game::solver::PuzzleAction> plan = solver.Plan();
  const std::vector<fp::game::solver::Solver::Moment> trace = solver.Trace(plan);
  if (trace.size() != plan.size() + 1) {
    faults.push_back("the solver's plan does not replay on its own puzzle");
    return {};
  }
  auto point = [](const fp::Vector3& v) { return nlohmann::json{{"point", {v.x, v.y, v.z}}}; };
  // Lifts as flagpeak-make-replay knows them: moved by its own drags only.
  std::vector<int> dragged;
  for (const auto& l : p.lifts) dragged.push_back(l.step);
  nlohmann::json taps = nlohmann::json::array();
  fp::Vector3 here = p.regions[p.hero.region].point;
  for (size_t i = 0; i < plan.size(); ++i) {
    const fp::game::solver::PuzzleAction& a = plan[i];
    nlohmann::json tap;
    switch (a.kind) {
      case Kind::Walk: {
        fp::Vector3 at = p.regions[a.target].point;
        for (size_t l = 0; l < p.lifts.size(); ++l)
          if (p.lifts[l].deck == a.target)
            at.y += float(trace[i].liftSteps[l] - p.lifts[l].step) * p.lifts[l].stepHeight;
        tap = point(at);
        break;
      }
      case Kind::TakeKey: tap = point(p.keys[a.target].point); break;
      case Kind::Unlock: tap = point(p.doors[a.target].point); break;
      case Kind::StandOn:
      case Kind::Pull: tap = point(p.switches[a.target].point); break;
      case Kind::Plant: tap = point(p.flags[a.target].point); break;
      case Kind::Carry:
        if (a.arg < 0) {
          faults.push_back("the solver's plan carries a crate off the plates, which its taps cannot aim");
          return {};
        }
        tap = {{"drag", p.crates[a.target].name}, {"to", point(p.switches[a.arg].point)}};
        break;
      case Kind::Drag: {
        const auto& lift = p.lifts[a.target];
        const float rise = float(a.arg - dragged[a.target]) * lift.stepHeight;
        dragged[a.target] = a.arg;
        tap = {{"drag", lift.name},
               {"to", {{"object", lift.name}, {"offset", {0, rise, 0}}}},
               {"frames", kPlanDragFrames},
               {"wait", kPlanPullFrames + kPlanDragFrames}};
        break;
      }
    }
    if (a.movesHero()) {
      const auto& to = tap["point"];
      const fp::Vector3 there(to[0].get<float>(), to[1].get<float>(), to[2].get<float>());
      tap["wait"] = WalkFrames(fp::math::Distance(here, there), DoorwaysBetween(p, trace[i].region, trace[i + 1].region));
      here = there;
    }
    if (a.kind == Kind::Pull) tap["wait"] = kPlanPullFrames;
    if (a.kind == Kind::Carry) tap["wait"] = kPlanCarryFrames;
    // Lifts the action sends off glide at ElevatorMoveSpeed (2 units a second)
    // and hold the hero until the mesh is rebuilt: the next tap waits for them.
    float glide = 0.0f;
    for (size_t l = 0; l < p.lifts.size(); ++l)
      glide = std::max(glide, std::abs(float(trace[i + 1].liftSteps[l] - trace[i].liftSteps[l])) *
                                  p.lifts[l].stepHeight / 2.0f);
    if (glide > 0.0f) tap["wait"] = tap["wait"].get<int>() + static_cast<int>(std::ceil((glide + 2.0f) * kPlanFps));
    tap["comment"] = a.Describe(p);
    taps.push_back(tap);
  }
  return {{"scene", scene}, {"screen", {1280, 720}}, {"taps", taps}};
}

// The solver's plan, turned into taps by flagpeak-make-replay, completes the
// level when the executable plays it headless.
void CheckPlanTaps(const Options& o, const std::string& scene, const fp::game::solver::Solver& solver,
                   std::vector<std::string>& faults) {
  nlohmann::json taps = PlanTaps(scene, solver, faults);
  if (taps.is_null()) return;
  std::string dir = (std::filesystem::temp_directory_path() / "flagpeak-validate-plan-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    faults.push_back("cannot make a folder for the plan's taps");
    return;
  }
  const std::string tapsFile = dir + "/taps.json", replay = dir + "/plan.replay";
  std::string tail;
  int code = -1;
  if (fp::Status written = fp::FileSystem::WriteFileAtomic(tapsFile, taps.dump(2)); !written) {
    faults.push_back("cannot write the plan's taps: " + written.error());
  } else if ((code = RunProgram({o.makeReplay, "--content", o.content, tapsFile, replay}, tail)) != 0) {
    faults.push_back(fmt::format("flagpeak-make-replay refused the plan's taps (exit code {}):{}", code, tail));
  } else {
    if (!o.keepPlans.empty()) {
      std::error_code kept;
      std::filesystem::create_directories(o.keepPlans, kept);
      std::filesystem::copy_file(tapsFile, o.keepPlans + "/" + scene + ".taps.json",
                                 std::filesystem::copy_options::overwrite_existing, kept);
      std::filesystem::copy_file(replay, o.keepPlans + "/" + scene + ".replay",
                                 std::filesystem::copy_options::overwrite_existing, kept);
    }
    std::filesystem::create_directory(dir + "/data");
    code = RunProgram({o.flagpeak, "--headless", "--content", o.content, "--scene", scene, "--replay", replay,
                       "--until-complete", "--frames", std::to_string(o.frames), "--data-dir", dir + "/data"},
                      tail);
    if (code == 3)
      faults.push_back(fmt::format("the solver's plan, tapped, does not complete the level within {} frames:{}",
                                   o.frames, tail));
    else if (code != 0)
      faults.push_back(fmt::format("the run of the solver's plan failed (exit code {}):{}", code, tail));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The faults of one level; empty when it passes. `figures` and `plan`: the solver's.
std::vector<std::string> CheckScene(const Options& o, const std::string& scene, std::string& figures,
                                    std::vector<std::string>& plan) {
  std::vector<std::string> faults;
  std::optional<fp::game::solver::Solver> solver;
  {
    fp::tools::LevelWorld world({.contentDir = o.content});
    bool loaded = world.Start(scene);
    Framing framing;
    if (loaded) framing = TakeFraming();
    if (loaded) world.Step(o.warmupFrames);
    for (const fp::LogRecord& r : world.log().records())
      if (r.severity == fp::LogSeverity::Error ||
          (r.severity == fp::LogSeverity::Warning && r.text.find("reads as null") != std::string::npos))
        faults.push_back("logged: " + r.text);
    if (!loaded) {
      faults.push_back("the scene does not load");
      return faults;
    }

    std::vector<fp::game::GameLogic*> logic = fp::FindObjectsOfType<fp::game::GameLogic>();
    if (logic.empty()) {
      faults.push_back("no active GameLogic (the level controller)");
    } else {
      fp::game::GameLogic* g = logic.front();
      if (logic.size() > 1) faults.push_back(fmt::format("{} GameLogic components; a level has one", logic.size()));
      if (fp::GameObject::FindGameObjectsWithTag(g->HeroTag).empty())
        faults.push_back(fmt::format("no hero: no active object is tagged \"{}\"", g->HeroTag));
      fp::NavMeshData* mesh = g->navMesh();
      if (!mesh || mesh->isEmpty())
        faults.push_back("the navigation mesh is empty: nothing walkable inside the level bounds");
    }

    std::vector<fp::game::Door*> doors = fp::FindObjectsOfType<fp::game::Door>(true);
    for (fp::game::Key* key : fp::FindObjectsOfType<fp::game::Key>(true)) {
      bool opens = false;
      for (fp::game::Door* d : doors) opens = opens || key->Opens(d->Id());
      if (!opens)
        faults.push_back(key->Id < 0 ? fmt::format("key \"{}\" opens any door, but the scene has none", key->gameObject()->name())
                                     : fmt::format("key \"{}\" (id {}) opens no door: no Door has id {}",
                                                   key->gameObject()->name(), key->Id, key->Id));
    }

    CheckPieceLooks(faults);

    std::vector<std::pair<std::string, std::string>> comments;
    for (const std::string& file :
         {"Solutions/" + scene + ".replay", "Solutions/Detours/" + scene + ".replay"}) {
      if (!std::filesystem::is_regular_file(o.content + "/" + file)) continue;
      if (fp::Expected<fp::Replay> r = fp::Replay::Load(o.content + "/" + file))
        for (const fp::Replay::Event& e : r.value().events)
          if (!e.comment.empty()) comments.emplace_back(file, e.comment);
    }
    CheckMovingPieces(comments, faults);
    CheckPuzzle(figures, plan, solver, faults);

    const size_t logged = world.log().records().size();
    CheckFraming(world, framing, faults);
    const auto& records = world.log().records();
    for (size_t i = logged; i < records.size(); ++i)
      if (records[i].severity == fp::LogSeverity::Error) faults.push_back("logged on another screen: " + records[i].text);
  }

  if (o.skipSolutions) return faults;
  CheckFlagTapsAlone(o, scene, faults);
  CheckDetour(o, scene, faults);
  if (solver) {
    std::vector<std::string> planFaults;
    CheckPlanTaps(o, scene, *solver, planFaults);
    const bool open = std::find(o.planTapsOpen.begin(), o.planTapsOpen.end(), scene) != o.planTapsOpen.end();
    if (!open) {
      faults.insert(faults.end(), planFaults.begin(), planFaults.end());
    } else if (planFaults.empty()) {
      faults.push_back("listed with --plan-taps-open, but the solver's plan now completes it: take it off the list");
    } else {
      for (const std::string& f : planFaults) std::printf("%s: open (listed with --plan-taps-open): %s\n", scene.c_str(),
                                                          f.substr(0, f.find('\n')).c_str());
    }
  }
  const std::string solution = o.content + "/Solutions/" + scene + ".replay";
  if (!std::filesystem::is_regular_file(solution)) {
    faults.push_back("no solution replay " + solution);
    return faults;
  }
  fp::Expected<fp::Replay> replay = fp::Replay::Load(solution);
  if (!replay) {
    faults.push_back("bad solution replay: " + replay.error());
    return faults;
  }
  std::string data = (std::filesystem::temp_directory_path() / "flagpeak-validate-data-XXXXXX").string();
  if (!mkdtemp(data.data())) {
    faults.push_back("cannot make a data folder for the solution run");
    return faults;
  }
  std::string tail;
  int code = RunProgram({o.flagpeak, "--headless", "--content", o.content, "--scene", scene, "--replay", solution,
                         "--until-complete", "--frames", std::to_string(o.frames), "--data-dir", data},
                        tail);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (code == 3)
    faults.push_back(fmt::format("the solution does not complete the level within {} frames:{}", o.frames, tail));
  else if (code != 0)
    faults.push_back(fmt::format("the solution run failed (exit code {}):{}", code, tail));
  return faults;
}

const char* kUsage =
    "usage: flagpeak-validate-levels [options]\n"
    "  --content DIR       content folder (default: the game's)\n"
    "  --flagpeak EXE      the executable that plays the solutions (default: this build's)\n"
    "  --make-replay EXE   the tool that turns the solver's plans into replays (default: this build's)\n"
    "  --scene NAME        check only this level (repeatable)\n"
    "  --frames N          frames a solution may take (default 20000)\n"
    "  --skip-solutions    check the scenes only\n"
    "  --show-plans        print the solver's plan under each level\n"
    "  --keep-plans DIR    keep the taps files and replays made of the solver's plans in DIR\n"
    "  --plan-taps-open NAME  a level whose solver plan the taps cannot play through yet: reported,\n"
    "                      not failed (repeatable); failed once its plan completes\n"
    "  --require-levels    fail when the build list has no level scene\n"
    "  --verbose           show the levels' own log\n";

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool verbose = false;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    const std::string* v = nullptr;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--content" && (v = value())) {
      o.content = *v;
    } else if (a == "--flagpeak" && (v = value())) {
      o.flagpeak = *v;
    } else if (a == "--make-replay" && (v = value())) {
      o.makeReplay = *v;
    } else if (a == "--scene" && (v = value())) {
      o.only.push_back(*v);
    } else if (a == "--frames" && (v = value())) {
      try {
        o.frames = std::stoi(*v);
      } catch (const std::exception&) {
        o.frames = 0;
      }
      if (o.frames < 1) return std::fprintf(stderr, "flagpeak-validate-levels: --frames takes a number >= 1\n"), 2;
    } else if (a == "--skip-solutions") {
      o.skipSolutions = true;
    } else if (a == "--keep-plans" && (v = value())) {
      o.keepPlans = *v;
    } else if (a == "--plan-taps-open" && (v = value())) {
      o.planTapsOpen.push_back(*v);
    } else if (a == "--show-plans") {
      o.showPlans = true;
    } else if (a == "--require-levels") {
      o.requireLevels = true;
    } else if (a == "--verbose") {
      verbose = true;
    } else {
      std::fprintf(stderr, "flagpeak-validate-levels: bad argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  fp::Log::SetStderr(verbose);
  if (!std::filesystem::is_regular_file(o.content + "/BuildSettings.json")) {
    std::fprintf(stderr, "flagpeak-validate-levels: no BuildSettings.json in \"%s\"\n", o.content.c_str());
    return 2;
  }
  if (!o.skipSolutions && access(o.flagpeak.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "flagpeak-validate-levels: cannot run \"%s\" to play the solutions\n", o.flagpeak.c_str());
    return 2;
  }

  std::vector<std::string> levels;
  {
    fp::tools::LevelWorld list({.contentDir = o.content});
    for (const auto& entry : list.engine().scenes().buildList())
      if (entry.name.starts_with("L")) levels.push_back(entry.name);
    if (list.log().ErrorCount() > 0) {
      for (const fp::LogRecord& r : list.log().records())
        if (r.severity == fp::LogSeverity::Error) std::fprintf(stderr, "%s\n", r.text.c_str());
      return 2;
    }
  }
  for (const std::string& name : o.only)
    if (std::find(levels.begin(), levels.end(), name) == levels.end()) {
      std::fprintf(stderr, "flagpeak-validate-levels: \"%s\" is not a level scene of the build list\n", name.c_str());
      return 2;
    }
  if (!o.only.empty()) levels = o.only;
  if (levels.empty()) {
    std::printf("no level scenes in the build list of %s\n", o.content.c_str());
    return o.requireLevels ? 1 : 0;
  }

  int failed = 0;
  for (const std::string& scene : levels) {
    std::string figures;
    std::vector<std::string> plan;
    std::vector<std::string> faults = CheckScene(o, scene, figures, plan);
    const std::string shown = figures.empty() ? "" : " (" + figures + ")";
    if (faults.empty()) {
      std::printf("%s: ok%s\n", scene.c_str(), shown.c_str());
    } else {
      ++failed;
      std::printf("%s: FAILED%s\n", scene.c_str(), shown.c_str());
      for (const std::string& f : faults) std::printf("    %s\n", f.c_str());
    }
    if (o.showPlans)
      for (const std::string& line : plan) std::printf("      %s\n", line.c_str());
    std::fflush(stdout);
  }
  std::printf("%zu level scenes, %d failed\n", levels.size(), failed);
  return failed ? 1 : 0;
}
