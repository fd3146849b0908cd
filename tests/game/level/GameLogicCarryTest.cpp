// The level controller carrying boxes on its small level (GameLogicTestSupport.h,
// BoxWorld.h): a press picks a box up, that pointer's drags carry it over the
// ground under the finger, its pointer-up drops it and swallows the click that
// follows; other fingers, begin-drags and end-drags are ignored meanwhile.

#include "tests/game/level/BoxWorld.h"
#include "tests/game/level/GameLogicTestSupport.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/level/Box.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace fp::game::box_test {
namespace {

using logic_test::LevelWorld;
using logic_test::LogicTestDraggable;

// Both conditions are needed: a path kept by a disabled agent does not count as walking.
bool Walking(const Hero* h) {
  const fp::NavMeshAgent* agent = h->m_Agent.get();
  return agent->isActiveAndEnabled() && agent->hasPath();
}

bool Finite(const fp::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

fp::Touch Finger(int id, fp::Vector2 at, fp::TouchPhase phase) {
  fp::Touch t;
  t.fingerId = id;
  t.position = at;
  t.phase = phase;
  return t;
}

using P = fp::TouchPhase;

// A level with one box on the floor, between the hero (0, 0, -2) and the far edge.
struct CarryLevel {
  // w is declared before kit, so the level is running before the box is spawned into it and
  // outlives the kit on destruction.
  explicit CarryLevel(std::function<void(GameConstants&)> tweak = {}) : w({}, std::move(tweak)) {
    box = kit.Spawn("Box A", kBoxAt);
    w.world().Step();
  }
  // Projected afresh on each call: after a carry it gives where the box is now, not where it was
  // spawned.
  fp::Vector2 boxScreen() const { return w.ScreenOf(box->transform()->position()); }
  // The carry's ground point for a finger at `screen`: the floor plane under the
  // screen point raised by the finger offset and kept 10 % inside the edges.
  fp::Vector3 GroundUnder(fp::Vector2 screen) const {
    // The offset is added before the clamp, so the raised point is what is held inside the edges.
    // On a screen 1000 wide, a finger at x 2 with no sideways offset ends at 100.
    fp::Vector2 p = screen + w.settings()->FingerOffset();
    const float width = float(fp::Screen::width()), height = float(fp::Screen::height());
    p.x = std::clamp(p.x, 0.1f * width, 0.9f * width);
    p.y = std::clamp(p.y, 0.1f * height, 0.9f * height);
    const fp::Ray ray = w.camera()->ScreenPointToRay(fp::Vector3(p, 0));
    float enter = 0;
    // The result of the raycast is not looked at, so call this only while the camera faces the
    // floor.
    fp::Plane({0, 1, 0}, fp::Vector3(0)).Raycast(ray, enter);
    return ray.GetPoint(enter);
  }

  static constexpr fp::Vector3 kBoxAt{1, kRestHeight, 1};
  LevelWorld w;
  BoxKit kit;
  Box* box = nullptr;
};

// Compares the goal the box is carried towards, not the box's position, so it can be checked right
// after the press while the box is still near the floor. holding is the height above the ground: 3
// over the floor at y 0 gives a target at y 3.
void ExpectTargetAbove(const Box* box, const fp::Vector3& ground, float holding) {
  const fp::Vector3 t = box->targetPosition();
  EXPECT_NEAR(t.x, ground.x, 1e-3f);
  EXPECT_NEAR(t.z, ground.z, 1e-3f);
  EXPECT_NEAR(t.y, ground.y + holding, 1e-3f);
}

TEST(GameLogicCarry, PressAndReleaseWithoutMovingPicksUpDropsAndTheClickNeverWalks) {
  CarryLevel l;
  GameLogic* logic = l.w.logic();
  const fp::Vector2 at = l.boxScreen();

  l.w.Touches({Finger(0, at, P::Began)});
  EXPECT_TRUE(l.box->isHolding());
  EXPECT_EQ(logic->carriedBox(), l.box);
  EXPECT_EQ(logic->carryingPointer(), 0);
  ExpectTargetAbove(l.box, l.GroundUnder(at), 3.0f);  // set at the press, before any move

  // The click comes from this same release, so the drop must already have set the ignore flag when
  // the click is routed.
  l.w.Touches({Finger(0, at, P::Ended)});
  EXPECT_FALSE(l.box->isHolding());
  EXPECT_EQ(logic->carriedBox(), nullptr);
  // INT_MIN stands for no carrying pointer; 0 could not, since it is a valid finger id.
  EXPECT_EQ(logic->carryingPointer(), INT_MIN);
  EXPECT_FALSE(Walking(l.w.hero(0))) << "the click after the drop is ignored";
  EXPECT_TRUE(logic->clicksIgnored());

  // For one frame only: the next tap on the floor walks.
  l.w.world().Step();
  EXPECT_FALSE(logic->clicksIgnored());
  l.w.TapWorld({-2, 0, 2});
  EXPECT_TRUE(Walking(l.w.hero(0)));
}

TEST(GameLogicCarry, ADragCarriesTheBoxAboveTheGroundUnderTheFingerAndTheDropLetsItFall) {
  CarryLevel l;
  const fp::Vector2 from = l.boxScreen();
  const fp::Vector2 to = l.w.ScreenOf({-2, 0, -1});
  l.w.Touches({Finger(0, from, P::Began)});
  // Six equal moves; the last factor is 6/6, so the finger ends exactly on the destination.
  for (int i = 1; i <= 6; ++i) l.w.Touches({Finger(0, from + (to - from) * (float(i) / 6), P::Moved)});
  const fp::Vector3 ground = l.GroundUnder(to);
  ExpectTargetAbove(l.box, ground, 3.0f);
  // The finger rests while the box catches up. At 5 % of the remaining gap a frame, 0.95^90 leaves
  // about 1 % of the height to go, so the check for more than 2 has ample room.
  for (int i = 0; i < 90; ++i) l.w.Touches({Finger(0, to, P::Stationary)});
  const fp::Vector3 held = l.box->transform()->position();
  EXPECT_NEAR(held.x, ground.x, 0.05f);
  EXPECT_NEAR(held.z, ground.z, 0.05f);
  EXPECT_GT(held.y, 2.0f) << "rising at 5 % a frame towards 3";

  l.w.Touches({Finger(0, to, P::Ended)});
  // The landing is awaited, not timed, because the length of the fall depends on the height
  // reached. The half second after it lets the box settle before its resting place is read.
  ASSERT_TRUE(l.w.StepUntil([&] { return l.box->isGrounded(); }, 2.0));
  l.w.world().StepSeconds(0.5);
  const fp::Vector3 rest = l.box->transform()->position();
  EXPECT_NEAR(rest.y, kRestHeight, 0.05f);
  // Wider than the 0.05 allowed while held, because the fall and the landing may shift the box
  // sideways.
  EXPECT_NEAR(rest.x, ground.x, 0.3f);
  EXPECT_NEAR(rest.z, ground.z, 0.3f);
  EXPECT_FALSE(Walking(l.w.hero(0)));
}

TEST(GameLogicCarry, TheGroundProbeLiftsTheTargetOverARaisedSurface) {
  CarryLevel l;
  // A layer-0 step 0.6 high, under where the finger goes.
  fp::GameObject* step = fp::GameObject::Create("Step");
  // Centre 0.3 and height 0.6 put the bottom on the floor and the top at y 0.6.
  step->transform()->SetPosition({-2, 0.3f, -1});
  step->AddComponent<fp::BoxCollider>()->SetSize({2, 0.6f, 2});
  const fp::Vector2 from = l.boxScreen();
  // The carry adds the finger offset, so it is taken off here; the raised point then lies on the
  // middle of the step's top.
  const fp::Vector2 to = l.w.ScreenOf({-2, 0.6f, -1}) - l.w.settings()->FingerOffset();
  l.w.Touches({Finger(0, from, P::Began)});
  l.w.Touches({Finger(0, to, P::Moved)});
  // One pixel further, so that another drag follows the move that starts the gesture.
  l.w.Touches({Finger(0, to + fp::Vector2(1, 0), P::Moved)});
  // Measured from the floor plane alone the target would be at 3.0; the extra 0.6 shows that the
  // probe found the step.
  EXPECT_NEAR(l.box->targetPosition().y, 0.6f + 3.0f, 1e-3f);
}

TEST(GameLogicCarry, ASecondFingerNeitherPicksUpNorMovesNorDrops) {
  CarryLevel l;
  Box* other = l.kit.Spawn("Box B", {-2, kRestHeight, 1});
  l.w.world().Step();
  GameLogic* logic = l.w.logic();
  const fp::Vector2 a = l.boxScreen();
  const fp::Vector2 b = l.w.ScreenOf(other->transform()->position());

  l.w.Touches({Finger(0, a, P::Began)});
  // Read after the press, because the press itself sets the target. Any later change must then
  // come from the second finger, as the first one stays still.
  const fp::Vector3 target = l.box->targetPosition();
  // Finger 0 is listed in each frame as still down; only finger 1 changes.
  l.w.Touches({Finger(0, a, P::Stationary), Finger(1, b, P::Began)});
  EXPECT_FALSE(other->isHolding()) << "a press while carrying is ignored";
  for (int i = 1; i <= 4; ++i)
    l.w.Touches({Finger(0, a, P::Stationary), Finger(1, b + fp::Vector2(0, 40.0f * float(i)), P::Moved)});
  EXPECT_EQ(l.box->targetPosition(), target) << "the other finger's drag does not carry";
  l.w.Touches({Finger(0, a, P::Stationary), Finger(1, b, P::Ended)});
  EXPECT_TRUE(l.box->isHolding()) << "its pointer-up does not drop";
  EXPECT_EQ(logic->carriedBox(), l.box);
  EXPECT_EQ(logic->carryingPointer(), 0);

  l.w.Touches({Finger(0, a, P::Ended)});
  EXPECT_FALSE(l.box->isHolding());
  EXPECT_FALSE(other->isHolding());
}

TEST(GameLogicCarry, WhileCarryingADragOverADraggablePieceNeverReachesIt) {
  CarryLevel l;
  fp::GameObject* draggable = l.w.Find("Draggable");
  auto* prop = draggable->GetComponent<LogicTestDraggable>();
  const fp::Vector2 over = l.w.ScreenOf(draggable->transform()->position());
  l.w.Touches({Finger(0, l.boxScreen(), P::Began)});
  // The first move lands on the piece: the begin-drag's ray would find it.
  for (int i = 0; i < 4; ++i) l.w.Touches({Finger(0, over + fp::Vector2(float(i) * 10, 0), P::Moved)});
  l.w.Touches({Finger(0, over, P::Ended)});
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(prop->events.empty()) << prop->events.front();
  // The box went there all the same, lifted over the piece's top (y 1).
  const fp::Vector3 t = l.box->targetPosition();
  // Read after the release: the drop leaves the last target in place.
  EXPECT_NEAR(t.y, 1.0f + 3.0f, 1e-3f);
  // The last move was 30 px beside the piece and the finger offset shifts the point further, so
  // the target is only near (3, -3).
  EXPECT_LT(glm::length(fp::Vector2(t.x, t.z) - fp::Vector2(3, -3)), 1.0f);
}

TEST(GameLogicCarry, NearTheScreenEdgesTheBoxStopsTenPercentInside) {
  CarryLevel l;
  const float width = float(fp::Screen::width());
  // Two pixels from the sides at the bottom of the screen, deep inside the 10 % band.
  const fp::Vector2 corners[] = {{2, 2}, {width - 2, 2}};
  for (const fp::Vector2 corner : corners) {
    // The box lies somewhere else after the first corner, so its screen position is looked up
    // again for each press.
    l.w.Touches({Finger(0, l.boxScreen(), P::Began)});
    l.w.Touches({Finger(0, corner, P::Moved)});
    // The finger ends one pixel above the corner, yet the corner is what is compared below. Both
    // give the same point as long as the raised finger is still in the bottom 10 %, where the
    // clamp sets y.
    l.w.Touches({Finger(0, corner + fp::Vector2(0, 1), P::Moved)});
    const fp::Vector3 inside = l.GroundUnder(corner);
    // The floor point straight under the finger, with neither offset nor clamp.
    const fp::Vector3 raw = [&] {
      const fp::Ray ray = l.w.camera()->ScreenPointToRay(fp::Vector3(corner, 0));
      float enter = 0;
      fp::Plane({0, 1, 0}, fp::Vector3(0)).Raycast(ray, enter);
      return ray.GetPoint(enter);
    }();
    // Guards the test itself: if the two points were close, the next check would say little about
    // the clamp.
    ASSERT_GT(glm::length(inside - raw), 0.3f) << "the clamp must matter here";
    ExpectTargetAbove(l.box, inside, 3.0f);
    l.w.Touches({Finger(0, corner, P::Ended)});
    l.w.world().StepSeconds(1.5);  // lands, or returns if it fell off the level
  }
}

TEST(GameLogicCarry, WithNoPlaneAndNoGroundUnderTheFingerTheTargetStaysAndItIsSaid) {
  CarryLevel l;
  l.w.Touches({Finger(0, l.boxScreen(), P::Began)});
  const fp::Vector3 target = l.box->targetPosition();
  // Looking up at an empty sky: the floor plane is behind every ray.
  l.w.camera()->transform()->SetRotation(fp::math::Euler(-60, 0, 0));
  // These positions are projected by the turned camera, so the finger jumps. Where it lands does
  // not matter, only that it moves and makes the carry look for ground.
  l.w.Touches({Finger(0, l.boxScreen() + fp::Vector2(50, 0), P::Moved)});
  l.w.Touches({Finger(0, l.boxScreen() + fp::Vector2(60, 0), P::Moved)});
  EXPECT_TRUE(l.w.log().Contains("[WARN] [LOGIC] Shouldn't happen, so it's not clear if this is an error or not",
                                 fp::LogSeverity::Warning));
  // With nothing to replace it, the previous target is kept exactly and the box stays in hand.
  EXPECT_EQ(l.box->targetPosition(), target);
  EXPECT_TRUE(l.box->isHolding());
}

TEST(GameLogicCarry, CarryingInAPausedGameHandsPhysicsNoInvalidSpeed) {
  CarryLevel l;
  // At scale 0 the scaled frame time is 0, so a speed worked out as distance over that time would
  // be infinite or NaN. The finger still moves 30 px a frame to give it a distance.
  fp::Time::SetTimeScale(0);
  const fp::Vector2 from = l.boxScreen();
  l.w.Touches({Finger(0, from, P::Began)});
  for (int i = 1; i <= 5; ++i) l.w.Touches({Finger(0, from + fp::Vector2(30.0f * float(i), 0), P::Moved)});
  l.w.Touches({Finger(0, from + fp::Vector2(150, 0), P::Ended)});
  EXPECT_FALSE(l.box->isHolding());
  EXPECT_TRUE(Finite(l.box->transform()->position()));
  EXPECT_TRUE(Finite(l.box->GetComponent<fp::Rigidbody>()->velocity()));
  EXPECT_EQ(l.w.log().ErrorCount(), 0);
  // Physics runs again from here: a bad value left in the body during the pause would now spread
  // to its position. It also puts the global time scale back.
  fp::Time::SetTimeScale(1);
  l.w.world().StepSeconds(2.0);
  EXPECT_TRUE(Finite(l.box->transform()->position()));
  EXPECT_EQ(l.w.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game::box_test
