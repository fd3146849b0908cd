#pragma once
// The controller's test level (GameLogicTestSupport) with a platform added: its
// deck (3 x 3, top at y 0) stands a quarter metre east of the floor's edge
// (x 5), and a ledge one step up (top at y 1.5) a quarter metre east of the deck.
// Nothing joins them but the deck's two links, children of the elevator:
// "Link West" ends on the floor, "Link East" ends over the ledge's edge.
//
//   floor x -5..5 (y 0) | deck x 5.25..8.25 | ledge x 8.5..14.5 (y 1.5)
//
// The level bounds are widened to hold the deck's whole travel and the ledge, and
// the mesh is rebuilt with them before the platform's first frame.

#include "engine/core/Math.h"
#include "tests/game/level/GameLogicTestSupport.h"

#include <memory>

namespace fp {
class NavMeshLink;
class PointerEventData;
}  // namespace fp

namespace fp::game {
class Elevator;
}

namespace fp::game::elevator_test {

inline constexpr float kStep = 1.5f;
inline constexpr fp::Vector3 kDeckTop{6.75f, 0, 0};
inline constexpr fp::Vector3 kFloorPoint{0, 0, 0};
inline constexpr fp::Vector3 kLedgePoint{11.5f, kStep, 0};

struct ElevatorLevelDesc {
  int limitMin = 0;
  int limitMax = 1;
  int heroes = 1;
};

class ElevatorLevel {
public:
  explicit ElevatorLevel(ElevatorLevelDesc desc = {});
  ~ElevatorLevel();

  logic_test::LevelWorld& level() { return *level_; }
  fp::test::TestWorld& world() { return level_->world(); }
  Elevator* elevator = nullptr;
  fp::NavMeshLink* west = nullptr;
  fp::NavMeshLink* east = nullptr;

  // The deck's height (local y; its parent is the scene root).
  float height() const;
  // Steps until the platform rests (Idle, no glide) or `seconds` pass.
  bool Settle(double seconds = 5.0);
  // A complete path between two points of the mesh as it is now.
  static bool Reaches(const fp::Vector3& from, const fp::Vector3& to);

  // A finger on the platform, as the UI event system delivers it: world points
  // on the camera-facing plane through the last one, and their screen points.
  class Finger {
  public:
    Finger(ElevatorLevel& level, const fp::Vector3& at);
    ~Finger();
    // Moves the finger so that its point on the plane rises `dy` world units.
    void Rise(float dy);
    void Lift();

  private:
    void Aim();
    ElevatorLevel& level_;
    fp::Vector3 point_;
    std::unique_ptr<fp::PointerEventData> data_;
  };

private:
  std::unique_ptr<logic_test::LevelWorld> level_;
};

}  // namespace fp::game::elevator_test
