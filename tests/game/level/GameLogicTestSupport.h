#pragma once
// A small headless level for the controller's tests, on the content of
// tests/data/level (settings asset, package "Test" = L01, L02; scenes End, Lone)
// with the levels themselves built in code:
//
//   floor 10 x 10 at the origin (top at y 0), an island 4 x 4 centred at z 13
//   (a separate piece of navigation mesh), a camera at (0, 10, -8) looking 50
//   degrees down, heroes at (0, 0, -2), (2, 0, -2), ..., and three props:
//   - "Overhang": a layer-5 box sticking out over the floor's far edge (z 5),
//     with no handler; the ground ray through its middle finds nothing below;
//   - "Clickable": a layer-5 box on the floor at (-3, 0.5, 3) with a click handler;
//   - "Draggable": a layer-0 box on the floor at (3, 0.5, -3) with drag handlers.
//
// The HUD template (a camera canvas whose direct child "Input Filter" carries
// a full-screen image and an event trigger with one authored entry) is built in
// code too. Pointer input is fed to the event system frame by frame.

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerInputModule.h"
#include "tests/io/IoTestSupport.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp {
class Camera;
}

namespace fp::game {
class GameConstants;
class GameLogic;
class Hero;
}  // namespace fp::game

namespace fp::game::logic_test {

// What a prop received: "<event>" each, with the event's raycast of the last one.
struct LogicTestEvents {
  std::vector<std::string> events;
  fp::Vector3 lastWorldPosition{0};
  fp::Ref<fp::GameObject> lastHitObject;
  void Note(const char* what, const fp::PointerEventData& e);
};

// Takes clicks.
class LogicTestClickable : public fp::Behaviour, public fp::IPointerClickHandler, public LogicTestEvents {
  FP_OBJECT(LogicTestClickable, fp::Behaviour)
public:
  void OnPointerClick(fp::PointerEventData& e) override { Note("click", e); }
};

// Takes drags (an elevator, say).
class LogicTestDraggable : public fp::Behaviour,
                           public fp::IBeginDragHandler,
                           public fp::IDragHandler,
                           public fp::IEndDragHandler,
                           public LogicTestEvents {
  FP_OBJECT(LogicTestDraggable, fp::Behaviour)
public:
  void OnBeginDrag(fp::PointerEventData& e) override { Note("begin-drag", e); }
  void OnDrag(fp::PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(fp::PointerEventData& e) override { Note("end-drag", e); }
};

struct LevelDesc {
  int heroes = 1;
  bool heroesUnderParent = false;  // the heroes are children of a root "Heroes"
  double introSeconds = 0;         // > 0: an intro director of that length
  bool checkpointOnDisable = false;
  bool eventSystem = true;   // false: a context without UI events
  bool fromContent = false;  // true: the levels and the HUD as the content files have them
  bool storedBounds = true;  // false: the scene leaves `bounds` out
};

class LevelWorld {
public:
  // `tweak` runs on the settings asset before the level starts. `scene` is the
  // level to start in ("L01" or "L02"; both are built from `desc`).
  explicit LevelWorld(LevelDesc desc = {}, std::function<void(GameConstants&)> tweak = {},
                      const std::string& scene = "L01");
  ~LevelWorld();

  fp::test::TestWorld& world() { return *world_; }
  fp::LogCapture& log() { return world_->log(); }
  GameLogic* logic() const;
  Hero* hero(int index = 0) const;
  fp::Camera* camera() const;
  GameConstants* settings() const;
  fp::GameObject* Find(const std::string& name) const { return fp::GameObject::Find(name); }
  fp::GameObject* hud() const;  // the HUD instance, active or not
  double now() const;           // real (virtual-clock) seconds

  fp::Vector2 ScreenOf(const fp::Vector3& world) const;
  // One frame with the finger down, one with it up, at the same point.
  void Tap(fp::Vector2 screen, int finger = 0);
  void TapWorld(const fp::Vector3& world) { Tap(ScreenOf(world)); }
  // Press, `steps` frames of moves, release.
  void Drag(fp::Vector2 from, fp::Vector2 to, int steps = 6);
  // One frame with exactly these fingers down (several at once, each with its phase).
  void Touches(std::vector<fp::Touch> touches);
  // Steps until `done` or `maxSeconds` of real time; true when done.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);

  // Scene loads since the start (name and real time of the load).
  struct Load {
    std::string scene;
    double time;
  };
  const std::vector<Load>& loads() const { return loads_; }

  static constexpr fp::Vector3 kHeroStart{0, 0, -2};
  static constexpr fp::Vector3 kIslandPoint{0, 0, 13};
  static constexpr fp::Vector3 kOverhangCenter{3, 0.5f, 5.4f};

private:
  void Finger(int id, fp::Vector2 position, fp::TouchPhase phase);
  fp::test::TempFolder data_;
  std::unique_ptr<fp::test::TestWorld> world_;
  fp::PointerFrame next_;
  std::vector<Load> loads_;
};

}  // namespace fp::game::logic_test
