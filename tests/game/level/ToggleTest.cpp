// Levers on the elevator test level (ElevatorLevel.h): taps through the
// controller flip the lever's doors and send its elevator to the other end.
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/Hero.h"
#include "game/level/Toggle.h"
#include "tests/game/level/ElevatorLevel.h"

#include <gtest/gtest.h>

namespace fp::game {
namespace {

using elevator_test::ElevatorLevel;
using elevator_test::kStep;
using PS = Elevator::PositionState;

TEST(Toggle, EachTapFlipsItsDoorsAndSendsItsElevatorToTheOtherEnd) {
  ElevatorLevel e;
  Door* door = fp::GameObject::Create("Door")->AddComponent<Door>();
  door->SetIsLocked(true);
  Door* asleep = fp::GameObject::Create("Disabled Door")->AddComponent<Door>();
  asleep->SetIsLocked(true);
  asleep->SetEnabled(false);

  const fp::Vector3 at{-3, 0, -3.5f};
  fp::GameObject* go = fp::GameObject::Create("Lever");
  go->SetActive(false);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<fp::BoxCollider>();
  box->SetCenter({0, 0.45f, 0});
  box->SetSize({1, 0.9f, 0.65f});
  auto* lever = go->AddComponent<Toggle>();
  lever->doors = {door, asleep};
  lever->elevators = {e.elevator};
  go->SetActive(true);
  EXPECT_TRUE(e.elevator->ignoneInput);  // a switched elevator takes no drags

  const fp::Vector3 handle = at + fp::Vector3(0, 0.45f, 0);
  e.level().TapWorld(handle);
  EXPECT_FALSE(e.level().hero()->m_Agent->enabled());  // the lever took the tap
  EXPECT_TRUE(lever->pressed());
  EXPECT_FALSE(door->isLocked());
  EXPECT_TRUE(asleep->isLocked());  // skipped, out of step from now on
  EXPECT_EQ(e.elevator->positonState(), PS::Max);
  ASSERT_TRUE(e.Settle());
  EXPECT_FLOAT_EQ(e.height(), kStep);

  e.level().TapWorld(handle);
  EXPECT_FALSE(lever->pressed());
  EXPECT_TRUE(door->isLocked());
  EXPECT_EQ(e.elevator->positonState(), PS::Min);
  ASSERT_TRUE(e.Settle());
  EXPECT_FLOAT_EQ(e.height(), 0);
}

}  // namespace
}  // namespace fp::game
