// Colliders and bodies authored in a scene file: fields, the enabled flag, and the
// world they make.

#include "engine/assets/AssetDatabase.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

TEST(PhysicsContent, ASceneFileAuthorsCollidersAndBodies) {
  WorldOptions o;
  o.contentDir = PhysicsDataDir() + "/content";
  o.fixedDt = 0.02;
  TestWorld world(o);
  // The component types are registered and the asset database installed before Start loads the
  // scene that uses them.
  RegisterPhysicsTypes();
  AssetDatabase::Install(world.engine());
  ASSERT_TRUE(world.Start("Room"));
  EXPECT_EQ(world.log().ErrorCount(), 0);

  GameObject* crate = GameObject::Find("Crate");
  ASSERT_TRUE(crate);
  Rigidbody* rb = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(rb);
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
  // With rotation frozen the crate stays level, which the resting height checked further down
  // relies on.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->size(), Vector3(1));

  GameObject* hero = GameObject::Find("Hero");
  auto* capsule = hero->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
  EXPECT_TRUE(hero->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(hero->GetComponent<SphereCollider>()->enabled());
  EXPECT_TRUE(GameObject::Find("Plate")->GetComponent<BoxCollider>()->isTrigger());

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));  // the disabled sphere is not there
  EXPECT_EQ(hit.gameObject(), hero);
  // A capsule 1.5 high reaches 0.75 above its centre, so a top at 1.75 puts the centre at y 1.
  EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Ramp");
  // Starting at y 5 and travelling 4.5, the ray meets the ramp at y 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // The crate falls through the plate's trigger volume onto the floor and stays touching it.
  world.StepSeconds(2);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_TRUE(PhysicsWorld::Current().AreTouching(crate->GetComponent<Collider>(),
                                                 GameObject::Find("Plate")->GetComponent<Collider>()));
  // Crate, plate, ramp, floor and the hero's capsule make five; the disabled sphere isn't counted.
  // The hero's kinematic body does count beside the crate's.
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 5u);
  EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 2u);
}

}  // namespace
