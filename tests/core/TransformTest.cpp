#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace fp;
using fp::test::TestWorld;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.AddScene("L");
    ASSERT_TRUE(world.Start());
  }
  TestWorld world;
};

}  // namespace

TEST(Math, EulerAnglesApplyZThenXThenYInALeftHandedWorld) {
  // Turning 90 degrees about +Y takes forward (+Z) to right (+X).
  ExpectNear(math::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
  // Pitching 90 degrees about +X takes forward down.
  ExpectNear(math::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
  // Z first, then X, then Y: compare with the explicit composition.
  Quaternion composed = math::AngleAxis(30, {0, 1, 0}) * math::AngleAxis(20, {1, 0, 0}) * math::AngleAxis(10, {0, 0, 1});
  EXPECT_LT(math::Angle(math::Euler(20, 30, 10), composed), 1e-3f);

  struct Case {
    Vector3 euler;
  };
  const Case round[] = {{{10, 20, 30}}, {{350, 45, 0}}, {{0, 270, 180}}, {{80, 0, 300}}, {{0, 0, 0}}};
  for (const Case& c : round) ExpectNear(math::EulerAngles(math::Euler(c.euler)), c.euler, 1e-2f);
  // At +-90 pitch the turn about Z folds into Y; the rotation itself is kept.
  Quaternion locked = math::Euler(90, 30, 20);
  EXPECT_LT(math::Angle(math::Euler(math::EulerAngles(locked)), locked), 1e-2f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUpright) {
  Quaternion q = math::LookRotation({1, 0, 0});
  ExpectNear(q * Vector3(0, 0, 1), {1, 0, 0});
  ExpectNear(q * Vector3(0, 1, 0), {0, 1, 0});
  ExpectNear(math::EulerAngles(q), {0, 90, 0}, 1e-2f);
  Quaternion down = math::LookRotation({0, -1, 0});  // forward parallel to up
  ExpectNear(down * Vector3(0, 0, 1), {0, -1, 0});
  EXPECT_LT(math::Angle(math::LookRotation({0, 0, 0}), math::Identity()), 1e-4f);
}

TEST_F(TransformTest, WorldAndLocalSpacesThroughAParent) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint(child->transform()->position()), {0, 0, 1});
  ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});  // ignores scale
  ExpectNear(parent->transform()->TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(parent->transform()->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  // Moving the parent moves the cached world pose of the child.
  parent->transform()->SetPosition({0, 5, 0});
  ExpectNear(child->transform()->position(), {2, 5, 0});
  child->transform()->SetPosition({0, 5, 4});
  ExpectNear(child->transform()->localPosition(), {-2, 0, 0});  // world +Z is the parent's -X
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  a->transform()->SetPosition({1, 2, 3});
  a->transform()->SetEulerAngles({0, 45, 0});
  c->transform()->SetPosition({5, 0, 0});
  c->transform()->SetParent(a->transform(), true);
  ExpectNear(c->transform()->position(), {5, 0, 0});
  EXPECT_LT(math::Angle(c->transform()->rotation(), math::Identity()), 1e-3f);
  c->transform()->SetParent(b->transform(), false);
  ExpectNear(c->transform()->localPosition(), c->transform()->position());

  // Sibling order and cycles.
  GameObject* d = GameObject::Create("D");
  d->transform()->SetParent(b->transform());
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(b->transform()->GetChild(0), d->transform());
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
  b->transform()->SetParent(d->transform());  // d is b's child: refused
  EXPECT_EQ(b->transform()->parent(), nullptr);
  EXPECT_TRUE(world.log().Contains("child of its own descendant", LogSeverity::Error));
  EXPECT_EQ(b->transform()->GetChild(5), nullptr);
}

// The world-change count tells caches of world poses whether anything may have
// moved: every change counts, also on a transform still dirty from the last one,
// and reading or reordering siblings does not.
TEST_F(TransformTest, WorldChangeCountGrowsWithEveryPoseChangeAndOnlyThen) {
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* child = GameObject::Create("Child")->transform();
  Transform* other = GameObject::Create("Other")->transform();
  struct Case {
    const char* what;
    std::function<void()> act;
    bool counts;
  };
  const Case cases[] = {
      {"position of a transform created dirty", [&] { child->SetLocalPosition({1, 0, 0}); }, true},
      {"again before anything read it", [&] { child->SetPosition({2, 0, 0}); }, true},
      {"rotation", [&] { child->SetLocalEulerAngles({0, 90, 0}); }, true},
      {"scale", [&] { child->SetLocalScale({2, 2, 2}); }, true},
      {"re-parenting, world pose kept", [&] { child->SetParent(parent, true); }, true},
      {"a parent's move", [&] { parent->Translate({0, 1, 0}); }, true},
      {"un-parenting, local values kept", [&] { child->SetParent(nullptr, false); }, true},
      {"reading the world pose", [&] { (void)child->localToWorldMatrix(), (void)child->position(); }, false},
      {"sibling order", [&] { other->SetAsFirstSibling(); }, false},
      {"the same parent again", [&] { child->SetParent(nullptr); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint64_t before = Transform::worldChangeCount();
    c.act();
    EXPECT_EQ(Transform::worldChangeCount() != before, c.counts);
  }
}
