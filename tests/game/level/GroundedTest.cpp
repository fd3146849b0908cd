// Grounded: snapping onto the floor below every frame, by ray or sphere, with
// triggers and other layers ignored; the pseudo-static form that attaches once.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/Grounded.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace fp::game {
namespace {

class GroundedWorld : public ::testing::Test {
protected:
  GroundedWorld() {
    world.AddScene("Level");
    world.Start("Level");
    floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
  }

  fp::GameObject* Box(const std::string& name, const fp::Vector3& center, const fp::Vector3& size,
                      bool trigger = false) {
    fp::GameObject* go = fp::GameObject::Create(name);
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<fp::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
  }

  // The object stays inactive until the fields are set, so the component comes alive with its
  // final isPseudoStatic and radius; the pseudo-static form gets one attempt and could not pick
  // them up later.
  Grounded* Spawn(const fp::Vector3& at, bool pseudoStatic = false, float radius = 0) {
    fp::GameObject* go = fp::GameObject::Create("Thing");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* g = go->AddComponent<Grounded>();
    g->isPseudoStatic = pseudoStatic;
    g->radius = radius;
    go->SetActive(true);
    return g;
  }

  fp::test::TestWorld world;
  fp::GameObject* floor = nullptr;
};

TEST_F(GroundedWorld, SnapsDownEveryFrameAfterTheUpdatesKeepingXAndZ) {
  Grounded* g = Spawn({1, 3, 2});
  world.Step();
  EXPECT_NEAR(g->transform()->position().y, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(g->transform()->position().x, 1.0f);
  EXPECT_FLOAT_EQ(g->transform()->position().z, 2.0f);

  // Slightly below the floor's top, within the start offset: back up onto it.
  g->transform()->SetPosition({1, -0.15f, 2});
  world.Step();
  EXPECT_NEAR(g->transform()->position().y, 0.0f, 1e-4f);

  // With the component switched off the thing stays in the air at y 2, which shows that the
  // earlier snaps were its work.
  g->SetEnabled(false);
  g->transform()->SetPosition({1, 2, 2});
  world.Step();
  EXPECT_FLOAT_EQ(g->transform()->position().y, 2.0f);
}

TEST_F(GroundedWorld, TriggersAndOtherLayersAreNotFloor) {
  // The zone's top is at y 1.25, right under the thing dropped from y 3, so counting a trigger as
  // floor would stop it there instead of at 0.
  Box("Zone", {0, 1, 0}, {4, 0.5f, 4}, true);
  fp::GameObject* shelf = Box("Shelf", {3, 1, 0}, {2, 0.2f, 2});
  shelf->SetLayer(5);
  Grounded* overZone = Spawn({0, 3, 0});
  Grounded* overShelf = Spawn({3, 3, 0});
  // A mask of every layer but 5. The shelf's top is at 1 + 0.1 = 1.1, so the thing falls past it
  // to y 0 now and lands at 1.1 once the mask is ~0.
  overShelf->groundLayer = ~(1 << 5);
  world.Step();
  EXPECT_NEAR(overZone->transform()->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(overShelf->transform()->position().y, 0.0f, 1e-4f);
  overShelf->groundLayer = ~0;
  overShelf->transform()->SetPosition({3, 3, 0});
  world.Step();
  EXPECT_NEAR(overShelf->transform()->position().y, 1.1f, 1e-4f);
}

TEST_F(GroundedWorld, FindFloorReportsTheHitOrNothing) {
  Grounded* g = Spawn({20, 1, 0});  // beside the floor
  // Both outputs start with values that a miss has to overwrite: the point becomes zero and the
  // transform null.
  fp::Vector3 p{7, 7, 7};
  fp::Transform* t = g->transform();
  EXPECT_FALSE(g->FindFloor(p, t));
  EXPECT_EQ(p, fp::Vector3(0));
  EXPECT_EQ(t, nullptr);
  world.Step();
  EXPECT_FLOAT_EQ(g->transform()->position().y, 1.0f) << "no floor: left where it is";

  // Just past the edge a ray misses, a sphere of 0.3 still lands on the floor.
  Grounded* ray = Spawn({5.2f, 1, 0});
  // The floor ends at x 5. The centre at 5.2 is 0.2 outside, less than the radius of 0.3, and the
  // reported point keeps the thing's own x of 5.2 and not the edge's.
  Grounded* sphere = Spawn({5.2f, 1, 0}, false, 0.3f);
  EXPECT_FALSE(ray->FindFloor(p, t));
  ASSERT_TRUE(sphere->FindFloor(p, t));
  EXPECT_EQ(t, floor->transform());
  EXPECT_FLOAT_EQ(p.x, 5.2f);
  EXPECT_NEAR(p.y, 0.0f, 0.02f);  // touching the floor's edge: the sweep is Bullet's, within a centimetre or so
}

TEST_F(GroundedWorld, PseudoStaticAttachesToTheFloorOnceAndGoes) {
  fp::GameObject* lift = Box("Lift", {-3, 1, 0}, {2, 0.2f, 2});  // top at 1.1
  Grounded* g = Spawn({-3, 4, 0.5f}, true);
  fp::GameObject* go = g->gameObject();
  // The component destroys itself during the step, after which g dangles; the Ref can still be
  // asked and turns false.
  fp::Ref<Grounded> ref(g);
  world.Step();
  EXPECT_FALSE(ref) << "the component removes itself";
  EXPECT_EQ(go->transform()->parent(), lift->transform());
  EXPECT_NEAR(go->transform()->position().y, 1.1f, 1e-4f);
  // No frame runs between this move and the next check, so the rise from 1.1 to 2.1 comes from the
  // parent link alone and not from another snap.
  lift->transform()->SetPosition({-3, 2, 0});
  EXPECT_NEAR(go->transform()->position().y, 2.1f, 1e-4f) << "rides along";

  Grounded* lost = Spawn({40, 4, 0}, true);
  fp::Ref<Grounded> lostRef(lost);
  fp::Ref<fp::GameObject> lostGo(lost->gameObject());
  world.Step();
  EXPECT_FALSE(lostRef) << "removed whether or not a floor was found";
  ASSERT_TRUE(lostGo);
  EXPECT_EQ(lostGo->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(lostGo->transform()->position().y, 4.0f);
}

}  // namespace
}  // namespace fp::game
