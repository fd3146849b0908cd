// Carried boxes on the controller's small level (BoxWorld.h): holding and
// letting go, the carry step and its speed (also under a moved parent and in a
// paused game), landing and its threshold, the blob shadow, and the return of a
// lost box.

#include "tests/game/level/BoxWorld.h"
#include "tests/game/level/GameLogicTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Box.h"
#include "game/level/GameConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game::box_test {
namespace {

using logic_test::LevelWorld;

constexpr float kDt = 1.0f / 30.0f;

float Distance(const fp::Vector3& a, const fp::Vector3& b) { return glm::length(a - b); }
bool Finite(const fp::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A body that stays where it is put: no gravity, so a test moves it by hand.
void Floating(Box& b) { b.GetComponent<fp::Rigidbody>()->SetUseGravity(false); }

// ---- Holding ---------------------------------------------------------------------------------

TEST(Box, HoldingMakesTheBodyKinematicAndEachChangeSoundsOnce) {
  LevelWorld w;
  BoxKit kit;
  Box* box = kit.Spawn("Box", {1, kRestHeight, 1});
  w.world().Step();
  auto* body = box->GetComponent<fp::Rigidbody>();

  box->SetIsHolding(true);
  EXPECT_TRUE(box->isHolding());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(BoxKit::Playing(kit.holding), 1);
  box->SetIsHolding(true);  // already held: nothing at all
  EXPECT_EQ(BoxKit::Playing(kit.holding), 1);
  EXPECT_EQ(BoxKit::Playing(kit.releasing), 0);

  box->SetIsHolding(false);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(BoxKit::Playing(kit.releasing), 1);
  box->SetIsHolding(false);
  EXPECT_EQ(BoxKit::Playing(kit.releasing), 1);
  EXPECT_EQ(BoxKit::Playing(kit.holding), 1);
}

TEST(Box, EmptySoundListsPlayNothing) {
  LevelWorld w;
  BoxKit kit;
  Box* box = kit.Spawn("Box", {1, kRestHeight, 1}, [](Box& b) {
    b.m_HoldingSounds.clear();
    b.m_ReleasingSounds.clear();
  });
  w.world().Step();
  box->SetIsHolding(true);
  box->SetIsHolding(false);
  EXPECT_EQ(BoxKit::Playing(kit.holding) + BoxKit::Playing(kit.releasing), 0);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

// ---- Carry step ------------------------------------------------------------------------------

// One frame of carry covers 20 % of the horizontal and 5 % of the vertical way,
// in world space, whatever the box's parent; letting go hands that step's speed
// to the body.
TEST(Box, ACarryStepGlidesInWorldSpaceAndTheReleaseThrowsItsSpeed) {
  LevelWorld w;
  BoxKit kit;
  // Turned, scaled and moved: local and world positions differ everywhere.
  fp::GameObject* parent = fp::GameObject::Create("Shelf");
  parent->transform()->SetPositionAndRotation({2, 0.5f, -1}, fp::math::Euler(0, 90, 0));
  parent->transform()->SetLocalScale(fp::Vector3(2));
  Box* box = kit.Spawn("Box", {0, 2, 0});
  box->transform()->SetParent(parent->transform(), true);
  w.world().Step();

  const fp::Vector3 from = box->transform()->position();
  const fp::Vector3 target = from + fp::Vector3(1, 2, -3);
  box->SetIsHolding(true);
  box->SetTargetPosition(target);
  w.world().Step();
  const fp::Vector3 at = box->transform()->position();
  EXPECT_NEAR(at.x, from.x + 0.2f, 1e-4f);
  EXPECT_NEAR(at.y, from.y + 0.1f, 1e-4f);
  EXPECT_NEAR(at.z, from.z - 0.6f, 1e-4f);
  const fp::Vector3 speed = (at - from) / kDt;
  EXPECT_LT(Distance(box->carryVelocity(), speed), 1e-2f);

  box->SetIsHolding(false);
  EXPECT_LT(Distance(box->GetComponent<fp::Rigidbody>()->velocity(), speed), 1e-2f);
  EXPECT_EQ(box->carryVelocity(), fp::Vector3(0)) << "handed over, then cleared";
}

TEST(Box, ABoxLetGoWhileStillGetsNoSpeed) {
  LevelWorld w;
  BoxKit kit;
  Box* box = kit.Spawn("Box", {1, 2, 1}, Floating);
  w.world().Step();
  box->SetIsHolding(true);
  box->SetTargetPosition(box->transform()->position());
  w.world().Step(3);
  box->SetIsHolding(false);
  EXPECT_EQ(box->GetComponent<fp::Rigidbody>()->velocity(), fp::Vector3(0));
}

// A frame of no time still glides (the factor is per frame) but has no speed.
TEST(Box, APausedGameLeavesTheCarrySpeedFiniteAndZero) {
  LevelWorld w;
  BoxKit kit;
  Box* box = kit.Spawn("Box", {1, 2, 1}, Floating);
  w.world().Step();
  box->SetIsHolding(true);
  box->SetTargetPosition({3, 3, 3});
  fp::Time::SetTimeScale(0);
  const fp::Vector3 from = box->transform()->position();
  w.world().Step(2);
  EXPECT_GT(Distance(box->transform()->position(), from), 0.1f);
  EXPECT_TRUE(Finite(box->carryVelocity()));
  EXPECT_EQ(box->carryVelocity(), fp::Vector3(0));
  box->SetIsHolding(false);
  EXPECT_TRUE(Finite(box->GetComponent<fp::Rigidbody>()->velocity()));
  EXPECT_EQ(w.log().ErrorCount(), 0) << "no refused velocity";
  fp::Time::SetTimeScale(1);
}

// ---- Landing ---------------------------------------------------------------------------------

// A box held at `heldAt`, let go still, then set down at `landAt` (within
// BoxRadius of the floor): the fall is heldAt - landAt.
TEST(Box, ALandingSoundsAndRaisesDustFromTheDropHeightOn) {
  struct Case {
    float heldAt, landAt;
    bool hard;
  };
  const Case cases[] = {
      {1.0f, 0.5f, true},    // exactly m_DropHeight (0.5)
      {0.99f, 0.5f, false},  // a little less
      {2.5f, 0.45f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heldAt << " -> " << c.landAt);
    // The default radius 0.5 would put the exact case on the grounded edge too.
    LevelWorld w({}, [](GameConstants& s) { s.BoxRadius = 0.6f; });
    BoxKit kit;
    Box* box = kit.Spawn("Box", {1, c.heldAt, 1}, Floating);
    w.world().Step();
    box->SetIsHolding(true);
    box->SetTargetPosition(box->transform()->position());
    w.world().Step();
    EXPECT_FLOAT_EQ(box->fallStartHeight(), c.heldAt);
    box->SetIsHolding(false);
    w.world().Step();
    EXPECT_FALSE(box->isGrounded());

    box->transform()->SetPosition({1, c.landAt, 1});
    w.world().Step();
    EXPECT_TRUE(box->isGrounded());
    EXPECT_EQ(BoxKit::Playing(kit.drop), c.hard ? 1 : 0);
    EXPECT_EQ(kit.DustCount(), c.hard ? 1 : 0);
    EXPECT_FLOAT_EQ(box->fallStartHeight(), c.landAt) << "measured afresh from the landing";
  }
}

TEST(Box, DustAppearsWhereTheBoxLandsAndGoesAfterDropDestroySeconds) {
  LevelWorld w;
  BoxKit kit;
  Box* box = kit.Spawn("Box", {-1, kRestHeight + 2, 2}, [](Box& b) { b.m_DropDestroy = 0.5f; });
  ASSERT_TRUE(w.StepUntil([&] { return kit.DustCount() == 1; }, 2.0));
  EXPECT_TRUE(box->isGrounded());
  EXPECT_EQ(BoxKit::Playing(kit.drop), 1);
  fp::GameObject* dust = nullptr;
  for (fp::GameObject* go : fp::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Box Dust(Clone)") dust = go;
  ASSERT_NE(dust, nullptr);
  EXPECT_NEAR(dust->transform()->position().x, -1.0f, 1e-3f);
  EXPECT_NEAR(dust->transform()->position().z, 2.0f, 1e-3f);
  EXPECT_LT(dust->transform()->position().y, 0.55f);
  EXPECT_EQ(dust->transform()->rotation(), fp::Quaternion(1, 0, 0, 0));

  w.world().StepSeconds(0.4);
  EXPECT_EQ(kit.DustCount(), 1);
  w.world().StepSeconds(0.2);
  EXPECT_EQ(kit.DustCount(), 0);
  // Resting: no second landing.
  w.world().StepSeconds(1.0);
  EXPECT_EQ(BoxKit::Playing(kit.drop), 1);
}

// ---- Shadow ----------------------------------------------------------------------------------

TEST(Box, TheShadowLiesOnTheFloorBelowAndHidesOverNothingOrWithTheBox) {
  LevelWorld w;
  BoxKit kit;
  Box* box = kit.Spawn("Box", {1, 2, 1}, Floating);
  w.world().Step();
  fp::GameObject* shadow = box->shadow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->transform()->parent(), nullptr) << "not the box's child";
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_LT(Distance(shadow->transform()->position(), {1, 0.01f, 1}), 1e-4f);
  EXPECT_LT(Distance(shadow->transform()->forward(), {0, -1, 0}), 1e-4f) << "faces into the floor";
  EXPECT_LT(Distance(shadow->transform()->up(), {1, 0, 0}), 1e-4f);
  EXPECT_FALSE(box->isGrounded()) << "the floor is 2 below, beyond BoxRadius";

  // Beyond the floor's edge nothing lies within 10 below.
  box->transform()->SetPosition({8, 0.4f, 1});
  w.world().Step();
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_FALSE(box->isGrounded());

  box->transform()->SetPosition({1, kRestHeight, 1});
  w.world().Step();
  EXPECT_TRUE(shadow->activeSelf());
  box->SetEnabled(false);
  EXPECT_FALSE(shadow->activeSelf());
  box->SetEnabled(true);
  EXPECT_TRUE(shadow->activeSelf());

  fp::Object::Destroy(box->gameObject());
  w.world().Step(2);
  EXPECT_EQ(fp::GameObject::Find("Box Shadow(Clone)"), nullptr) << "the shadow goes with its box";
}

// ---- Lost boxes ------------------------------------------------------------------------------

TEST(Box, LostMeansOutsideTheLevelBoundsOrNotAboveTheFloorPlane) {
  struct Case {
    fp::Vector3 at;
    bool lost;
  };
  // Level bounds: x [-5.5, 5.5], y [-0.2, 1], z [-5.5, 15.5]; floor plane at y 0.
  const Case cases[] = {
      {{1, 0.5f, 1}, false},      {{5.5f, 0.5f, 1}, false},  // on a face is inside
      {{1, 1.0f, 15.5f}, false},  {{5.6f, 0.5f, 1}, true},
      {{1, 1.1f, 1}, true},       {{1, 0.5f, -5.6f}, true},
      {{1, 0.0f, 1}, true},       {{1, -0.1f, 1}, true},     // at or below the floor plane
  };
  LevelWorld w;
  BoxKit kit;
  // Kinematic from the start: physics leaves it wherever it is put.
  Box* box = kit.Spawn("Box", {1, 0.5f, 1}, [](Box& b) { b.GetComponent<fp::Rigidbody>()->SetIsKinematic(true); });
  w.world().Step();
  for (const Case& c : cases) {
    box->transform()->SetPosition(c.at);
    w.world().Step();
    EXPECT_EQ(box->lostSeconds() > 0, c.lost) << c.at.x << ", " << c.at.y << ", " << c.at.z;
  }
}

TEST(Box, ALostBoxReturnsAfterOneSecondWithoutABreak) {
  LevelWorld w;
  BoxKit kit;
  const fp::Vector3 start{1, kRestHeight, 1};
  Box* box = kit.Spawn("Box", start, Floating);
  const fp::Quaternion startRotation = box->transform()->rotation();
  auto* body = box->GetComponent<fp::Rigidbody>();
  w.world().Step();
  const fp::Vector3 out{8, 0.4f, 1};
  auto SendOut = [&] {
    box->transform()->SetPositionAndRotation(out, fp::math::Euler(0, 30, 10));
    body->SetVelocity({0, 0, 0.5f});  // drifting, still outside
  };

  SendOut();
  w.world().StepSeconds(0.9);
  EXPECT_GT(box->transform()->position().x, 7.0f) << "0.9 s out: not yet";
  box->transform()->SetPosition({1, 0.5f, -1});  // back inside for a frame: the count restarts
  w.world().Step();
  EXPECT_EQ(box->lostSeconds(), 0.0f);

  SendOut();
  w.world().StepSeconds(0.9);
  EXPECT_GT(box->transform()->position().x, 7.0f);
  ASSERT_TRUE(w.StepUntil([&] { return box->transform()->position().x < 7.0f; }, 0.2));
  EXPECT_LT(Distance(box->transform()->position(), start), 1e-4f);
  EXPECT_LT(glm::length(box->transform()->rotation() - startRotation), 1e-4f);
  EXPECT_EQ(body->velocity(), fp::Vector3(0));
  EXPECT_EQ(box->carryVelocity(), fp::Vector3(0));
}

}  // namespace
}  // namespace fp::game::box_test
