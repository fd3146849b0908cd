// Elevators on the controller's test level with a deck and a ledge a step up
// (ElevatorLevel.h): drags, switching, the glide and the navigation that follows.
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/render/Camera.h"
#include "game/level/Elevator.h"
#include "game/level/GameLogic.h"
#include "game/level/Grounded.h"
#include "game/level/Hero.h"
#include "tests/game/level/ElevatorLevel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game {
namespace {

using elevator_test::ElevatorLevel;
using elevator_test::kDeckTop;
using elevator_test::kFloorPoint;
using elevator_test::kLedgePoint;
using elevator_test::kStep;
using PS = Elevator::PositionState;

TEST(Elevator, StartsAtRestWithLinksWhereFloorIs) {
  {
    ElevatorLevel top({.limitMin = -1, .limitMax = 0});
    EXPECT_EQ(top.elevator->positonState(), PS::Max);
  }
  ElevatorLevel e;
  EXPECT_EQ(e.elevator->State(), PlateauState::Idle);
  EXPECT_EQ(e.elevator->positonState(), PS::Min);
  ASSERT_EQ(e.elevator->navigationLinks().size(), 2u);
  EXPECT_TRUE(e.west->enabled());   // ends on the floor
  EXPECT_FALSE(e.east->enabled());  // ends in the air under the ledge
  EXPECT_TRUE(ElevatorLevel::Reaches(kDeckTop, kFloorPoint));
  EXPECT_FALSE(ElevatorLevel::Reaches(kDeckTop, kLedgePoint));
}

// Where the finger leaves the platform, in steps, and the step it glides to.
TEST(Elevator, LetGoGlidesToTheNearestStepAndATieGoesDown) {
  struct Case {
    float leftAt;
    float step;
  };
  for (const Case c : {Case{0.45f, 0}, Case{0.5f, 0}, Case{0.55f, 1}, Case{-0.5f, -1}, Case{-0.2f, 0},
                       Case{0.7f, 1}}) {
    SCOPED_TRACE(c.leftAt);
    ElevatorLevel e({.limitMin = -1, .limitMax = 1});
    ElevatorLevel::Finger finger(e, kDeckTop);
    EXPECT_EQ(e.elevator->State(), PlateauState::Draging);
    EXPECT_FALSE(e.west->enabled());  // a drag closes the links
    e.elevator->transform()->SetLocalPosition({kDeckTop.x, c.leftAt * kStep, kDeckTop.z});
    finger.Lift();
    EXPECT_EQ(e.elevator->State(), PlateauState::Wait);
    EXPECT_FLOAT_EQ(e.elevator->settledPosition().y, c.step * kStep);
    ASSERT_TRUE(e.Settle());
    EXPECT_FLOAT_EQ(e.height(), c.step * kStep);
    // Probed again once the mesh is rebuilt: each link is open where floor is.
    EXPECT_EQ(e.west->enabled(), c.step == 0);
    EXPECT_EQ(e.east->enabled(), c.step == 1);
  }
}

TEST(Elevator, DragFollowsTheFingerWithinTheLimitsAndSnapsNearASteps) {
  ElevatorLevel e({.limitMin = -1, .limitMax = 1});
  ElevatorLevel::Finger finger(e, kDeckTop);
  finger.Rise(10);  // far past the top step: held there
  EXPECT_FLOAT_EQ(e.height(), kStep);
  finger.Rise(-8);  // the finger is still 0.5 above the top step's height
  EXPECT_FLOAT_EQ(e.height(), kStep);
  finger.Rise(-1);  // 1.0 above the start: between steps, followed as is
  EXPECT_NEAR(e.height(), 1.0f, 1e-3f);
  finger.Rise(0.39f);  // 0.93 of a step: within 0.1, sits on the step
  EXPECT_FLOAT_EQ(e.height(), kStep);
  finger.Rise(-0.115f);  // 0.85 of a step
  EXPECT_NEAR(e.height(), 0.85f * kStep, 1e-3f);
  finger.Rise(-1.2f);  // 0.05 of a step
  EXPECT_FLOAT_EQ(e.height(), 0);
  finger.Rise(-1.5f);  // 0.95 of a step down
  EXPECT_FLOAT_EQ(e.height(), -kStep);
  finger.Rise(-4);
  EXPECT_FLOAT_EQ(e.height(), -kStep);
  EXPECT_EQ(e.elevator->State(), PlateauState::Draging);
  finger.Lift();
  ASSERT_TRUE(e.Settle());
  EXPECT_FLOAT_EQ(e.height(), -kStep);
}

TEST(Elevator, IgnoresDragsWhenSwitchedOrMoving) {
  ElevatorLevel e;
  e.elevator->ignoneInput = true;
  {
    ElevatorLevel::Finger finger(e, kDeckTop);
    finger.Rise(1);
    finger.Lift();
  }
  EXPECT_EQ(e.elevator->State(), PlateauState::Idle);
  EXPECT_FLOAT_EQ(e.height(), 0);

  e.elevator->ignoneInput = false;
  e.elevator->SetPosition(PS::Max);
  ASSERT_EQ(e.elevator->State(), PlateauState::Wait);
  ElevatorLevel::Finger finger(e, kDeckTop);
  EXPECT_EQ(e.elevator->State(), PlateauState::Wait);
}

// The whole road: the event system's drag reaches the controller, which hands
// the platform the gesture.
TEST(Elevator, AFingerDraggedUpThroughTheControllerRaisesThePlatformAStep) {
  ElevatorLevel e;
  logic_test::LevelWorld& level = e.level();
  const fp::Vector3 up = level.camera()->transform()->up();
  const fp::Vector2 from = level.ScreenOf(kDeckTop);
  const fp::Vector2 to = level.ScreenOf(kDeckTop + up * (kStep / up.y));
  level.Drag(from, to);
  ASSERT_TRUE(e.Settle());
  EXPECT_FLOAT_EQ(e.height(), kStep);
  EXPECT_TRUE(e.east->enabled());
  EXPECT_FALSE(e.west->enabled());
  EXPECT_EQ(level.hero()->keepLockedCount(), 0);
}

TEST(Elevator, SetPositionRefusesAnUnknownEndAndDoesNotMoveWhereItIs) {
  {
    ElevatorLevel e;
    e.elevator->SetPosition(static_cast<PS>(7));
    EXPECT_TRUE(e.level().log().Contains(
        "[Error] [Elevator] Invalid PositionState integer value is \"7\" for the elevator \"Elevator 1\", no "
        "action will take place",
        fp::LogSeverity::Error));
    EXPECT_EQ(e.elevator->State(), PlateauState::Idle);
    EXPECT_EQ(e.elevator->positonState(), PS::Min);
  }

  // Both ends of a platform with no steps are where it starts (it starts as
  // Max): sending it to Min changes only the end it was sent to.
  ElevatorLevel flat({.limitMin = 0, .limitMax = 0});
  ASSERT_EQ(flat.elevator->positonState(), PS::Max);
  flat.elevator->SetPosition(PS::Min);
  EXPECT_EQ(flat.elevator->positonState(), PS::Min);
  EXPECT_EQ(flat.elevator->State(), PlateauState::Idle);
  EXPECT_FALSE(flat.elevator->isAnimating());
  EXPECT_EQ(flat.level().hero()->keepLockedCount(), 0);
  EXPECT_FLOAT_EQ(flat.height(), 0);
}

// The glide holds the hero, and the ledge can be walked to only once the mesh
// under the platform's new height is in use and the links are probed again.
TEST(Elevator, TheLedgeIsReachableFromThePlatformOnlyAfterTheRebuild) {
  ElevatorLevel e;
  Hero* hero = e.level().hero();
  hero->transform()->SetPosition(kDeckTop);
  hero->gameObject()->AddComponent<Grounded>();  // rides the platform
  e.world().Step();

  for (PS end : {PS::Max, PS::Min}) {
    SCOPED_TRACE(static_cast<int>(end));
    const bool up = end == PS::Max;
    e.elevator->SetPosition(end);
    int waitFrames = 0;
    while (e.elevator->State() == PlateauState::Wait) {
      ++waitFrames;
      EXPECT_GT(hero->keepLockedCount(), 0);
      // Until the links are probed at the new height, the old way is the only one.
      EXPECT_FALSE(ElevatorLevel::Reaches(hero->transform()->position(), up ? kLedgePoint : kFloorPoint));
      e.world().Step();
      ASSERT_LT(waitFrames, 120);
    }
    EXPECT_GT(waitFrames, 20);  // 1.5 m at 2 m/s, and the rebuild
    EXPECT_FLOAT_EQ(e.height(), up ? kStep : 0);
    EXPECT_NEAR(hero->transform()->position().y, up ? kStep : 0, 1e-3f);
    EXPECT_EQ(hero->keepLockedCount(), 0);
    EXPECT_EQ(ElevatorLevel::Reaches(hero->transform()->position(), kLedgePoint), up);
    EXPECT_EQ(ElevatorLevel::Reaches(hero->transform()->position(), kFloorPoint), !up);
  }
}

TEST(Elevator, ASecondSendCutsTheGlideShortAndTheHeroIsHeldUntilTheLastRebuild) {
  ElevatorLevel e;
  Hero* hero = e.level().hero();
  e.elevator->SetPosition(PS::Max);
  e.world().Step(12);
  const float midway = e.height();
  ASSERT_GT(midway, 0.2f);
  ASSERT_LT(midway, kStep - 0.2f);

  e.elevator->SetPosition(PS::Min);
  EXPECT_EQ(e.elevator->positonState(), PS::Min);
  e.world().Step();
  EXPECT_LT(e.height(), midway);  // down from where it was, no jump
  EXPECT_GT(e.height(), midway - 0.2f);
  EXPECT_GT(hero->keepLockedCount(), 0);
  ASSERT_TRUE(e.Settle());
  EXPECT_FLOAT_EQ(e.height(), 0);
  EXPECT_EQ(hero->keepLockedCount(), 0);
  EXPECT_TRUE(e.west->enabled());
}

TEST(Elevator, DeactivatedMidGlideItLetsTheHeroGo) {
  ElevatorLevel e;
  e.elevator->SetPosition(PS::Max);
  e.world().Step(5);
  ASSERT_GT(e.level().hero()->keepLockedCount(), 0);
  e.elevator->gameObject()->SetActive(false);
  EXPECT_EQ(e.level().hero()->keepLockedCount(), 0);
  EXPECT_FALSE(e.elevator->isAnimating());
  EXPECT_EQ(e.elevator->State(), PlateauState::Idle);
}

// A target beside the platform at its own height has no rise to ease over.
TEST(Elevator, AGlideWithNoRiseLandsOnItsTarget) {
  ElevatorLevel e;
  e.elevator->transform()->SetLocalPosition({kDeckTop.x + 0.5f, kStep, kDeckTop.z});
  e.elevator->SetPosition(PS::Max);
  const fp::Vector3 p = e.elevator->transform()->localPosition();
  EXPECT_FLOAT_EQ(p.x, kDeckTop.x);
  EXPECT_FLOAT_EQ(p.y, kStep);
  ASSERT_TRUE(e.Settle());
  EXPECT_FALSE(std::isnan(e.height()));
}

TEST(Elevator, GlidesInALevelWithoutHeroes) {
  ElevatorLevel e({.heroes = 0});
  ASSERT_EQ(e.level().logic()->GetHero(), nullptr);
  e.elevator->SetPosition(PS::Max);
  ASSERT_TRUE(e.Settle());
  EXPECT_FLOAT_EQ(e.height(), kStep);
  EXPECT_TRUE(e.east->enabled());
}

TEST(Elevator, EaseInOutRunsFromBByC) {
  EXPECT_FLOAT_EQ(Elevator::EaseInOut(0, 2, 3, 1), 2);
  EXPECT_FLOAT_EQ(Elevator::EaseInOut(0.5f, 2, 3, 1), 3.5f);
  EXPECT_FLOAT_EQ(Elevator::EaseInOut(1, 2, 3, 1), 5);
  EXPECT_FLOAT_EQ(Elevator::EaseInOut(0.25f, 0, 1, 1), 0.0625f);  // 0.5 x 0.5^3
}

}  // namespace
}  // namespace fp::game
