// Bodies: falling and resting, shapes with scale, rotation and offsets, constraints,
// kinematic bodies moved by their transform or MovePosition, teleports, release
// with a velocity, and the refusals.

#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fp;
using namespace fp::test;

namespace {

// Each test gets its own world holding nothing but a floor, so objects and settings made through
// `world` start afresh. The floor's surface is at y 0, which lets the expected resting heights
// below be read directly as the distance from an object's origin to its lowest point.
class RigidbodyTest : public ::testing::Test {
protected:
  RigidbodyTest() {
    WorldOptions o;
    o.fixedDt = 0.02;  // one physics step per frame
    world = std::make_unique<TestWorld>(o);
    world->AddScene("Test");
    world->Start();
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});  // top at y 0
  }
  // Held by pointer because the options have to be filled in before the world can be built in the
  // constructor body.
  std::unique_ptr<TestWorld> world;
};

// Measures the turn away from the unrotated pose, so it suits only bodies that start unrotated;
// the shapes test compares with a stored start rotation instead.
float Tilt(const Transform* t) { return math::Angle(t->rotation(), math::Identity()); }

TEST_F(RigidbodyTest, ShapesFallOntoTheFloorAndRestOnTheirLowestPoint) {
  struct Case {
    const char* what;
    std::function<GameObject*(const Vector3&)> make;
    // Height of the object's origin at rest, not of the collider's centre; the two differ for the
    // box with an offset centre.
    float restY;
    float maxTurn = 1;  // degrees
  };
  const Case cases[] = {
      {"unit box", [](const Vector3& p) { return MakeBox("Box", p); }, 0.5f},
      {"sphere", [](const Vector3& p) { return MakeSphere("Ball", p, 0.4f); }, 0.4f},
      {"capsule lying along x",
       [](const Vector3& p) {
         GameObject* go = GameObject::Create("Capsule");
         go->transform()->SetPosition(p);
         go->AddComponent<CapsuleCollider>()->SetDirection(0);  // height 2, radius 0.5
         return go;
       },
       0.5f, 10},  // free to roll about its length
      {"box stretched upwards", [](const Vector3& p) {
         GameObject* go = MakeBox("Tall", p);
         // Scaling a unit box by 2 makes it 2 high, so its origin rests at 1.
         go->transform()->SetLocalScale({1, 2, 1});
         return go;
       }, 1.0f},
      {"box stretched along z, turned upright", [](const Vector3& p) {
         GameObject* go = MakeBox("Turned", p);
         go->transform()->SetLocalScale({1, 1, 3});
         // The quarter turn about x brings the 3 long z side upright: half of it, 1.5, is the
         // resting height.
         go->transform()->SetEulerAngles({90, 0, 0});
         return go;
       }, 1.5f},
      {"box with an offset centre", [](const Vector3& p) {
         GameObject* go = MakeBox("Offset", p);
         // The collider's centre is 1 below the origin and its bottom another 0.5 below that,
         // which gives 1.5.
         go->GetComponent<BoxCollider>()->SetCenter({0, -1, 0});
         return go;
       }, 1.5f},
  };
  // Six cases 6 apart run from x -15 to 15, inside the floor's half width of 20 and too far from
  // each other to touch.
  float x = -15;
  struct Dropped {
    GameObject* go;
    // Kept because one box starts turned by 90 degrees; its turn has to be counted from there.
    Quaternion start;
    const Case* c;
  };
  std::vector<Dropped> bodies;
  for (const Case& c : cases) {
    GameObject* go = c.make({x, 4, 0});
    AddBody(go);
    bodies.push_back({go, go->transform()->rotation(), &c});
    x += 6;
  }
  // The unit box has 3.5 to fall, about 0.85 s, so 3 s leaves ample time to settle before the
  // velocity is checked.
  world->StepSeconds(3);
  for (const Dropped& d : bodies) {
    SCOPED_TRACE(d.c->what);
    Rigidbody* rb = d.go->GetComponent<Rigidbody>();
    EXPECT_NEAR(d.go->transform()->position().y, d.c->restY, 0.02f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_LT(math::Angle(d.go->transform()->rotation(), d.start), d.c->maxTurn);
    // After a step the body and the transform must agree on where the object is.
    EXPECT_LT(glm::length(rb->position() - d.go->transform()->position()), 1e-4f);
  }
}

TEST_F(RigidbodyTest, ABodysCollidersOnChildrenMoveWithIt) {
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->SetPosition({0, 3, 0});
  AddBody(cart);
  // The cart has no collider of its own, only these two on its children. They sit evenly at x -1
  // and 1, so it should land without tilting or drifting.
  for (float dx : {-1.0f, 1.0f}) {
    GameObject* wheel = GameObject::CreateChild("Wheel", cart->transform());
    wheel->transform()->SetLocalPosition({dx, -1, 0});
    wheel->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 1});
  }
  world->StepSeconds(2);
  // The wheels' bottoms rest on the floor: the cart is 1 + 0.25 above it.
  EXPECT_NEAR(cart->transform()->position().y, 1.25f, 0.02f);
  EXPECT_NEAR(cart->transform()->position().x, 0, 0.01f);
  EXPECT_LT(Tilt(cart->transform()), 1.0f);
  RaycastHit hit;
  // The ray comes down on the right wheel, whose top is at 0.5. The collider belongs to the child,
  // yet the hit must name the parent's body.
  ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), cart->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
  GameObject* hanging = MakeBox("Hanging", {0, 3, 0});
  // Gravity stays on here, so only the frozen axis keeps the box at y 3.
  AddBody(hanging)->SetConstraints(RigidbodyConstraints::FreezePositionY);
  GameObject* spinner = MakeBox("Spinner", {5, 3, 0});
  Rigidbody* spin = AddBody(spinner);
  spin->SetUseGravity(false);
  spin->SetConstraints(RigidbodyConstraints::FreezeRotation);
  // Both the velocity written and the torque added after the constraint must have no effect, hence
  // the exact comparison with zero below.
  spin->SetAngularVelocity({0, 5, 0});
  spin->AddTorque({3, 3, 3}, ForceMode::Impulse);
  GameObject* rail = MakeBox("Rail", {10, 3, 0});
  Rigidbody* r = AddBody(rail);
  r->SetUseGravity(false);
  r->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  // The x part is dropped by the constraint, while z 1 for one second carries the box 1 unit along
  // the rail.
  r->SetVelocity({2, 0, 1});
  world->StepSeconds(1);
  EXPECT_NEAR(hanging->transform()->position().y, 3, 1e-4f);
  EXPECT_EQ(spin->angularVelocity(), Vector3(0));
  EXPECT_LT(Tilt(spinner->transform()), 1e-3f);
  EXPECT_NEAR(rail->transform()->position().x, 10, 1e-4f);
  EXPECT_NEAR(rail->transform()->position().z, 1, 0.03f);
  EXPECT_EQ(r->velocity().x, 0);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesWhenMoved) {
  GameObject* lift = MakeBox("Lift", {0, 0.5f, 0}, {3, 1, 3});
  Rigidbody* rb = AddBody(lift, true);
  GameObject* crate = MakeBox("Crate", {0, 1.5f, 0});
  AddBody(crate);
  world->StepSeconds(1);
  EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.02f);

  // Moved by its transform: queries and the body see it at once, it does not fall.
  lift->transform()->SetPosition({6, 0.5f, 0});
  RaycastHit hit;
  // No step runs between the write and this ray, so the query itself has to pick up the new
  // position.
  ASSERT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject(), lift);
  EXPECT_LT(glm::length(rb->position() - Vector3(6, 0.5f, 0)), 1e-5f);
  // The lift is gone from under the crate, which drops from 1.5 to 0.5 well within the second.
  world->StepSeconds(1);
  EXPECT_EQ(lift->transform()->position(), Vector3(6, 0.5f, 0));
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);  // it fell to the floor meanwhile

  // Carried up by MovePosition.
  crate->transform()->SetPosition({6, 1.5f, 0});
  crate->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
  // Lets the crate settle on the lift before the lift starts to move.
  world->Step(5);
  for (int i = 1; i <= 50; ++i) {
    // 0.02 per step of 0.02 s is 1 m/s; after 50 steps the lift has risen from 0.5 to 1.5 and the
    // crate on it from 1.5 to 2.5.
    rb->MovePosition({6, 0.5f + 0.02f * i, 0});
    world->Step(1);
  }
  EXPECT_NEAR(lift->transform()->position().y, 1.5f, 1e-4f);
  EXPECT_NEAR(crate->transform()->position().y, 2.5f, 0.03f);
  EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().y, 0.5f);
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  GameObject* ball = MakeSphere("Ball", {0, 5, 0});
  Rigidbody* rb = AddBody(ball);
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  world->Step(5);
  ball->transform()->SetPosition({20, 5, 0});
  // One step at 1 m/s adds 0.02 to the new x, giving 20.02: the teleport neither stops the body
  // nor counts as motion.
  world->Step(1);
  EXPECT_NEAR(ball->transform()->position().x, 20.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, ReleasedFromKinematicItFliesWithTheVelocityGiven) {
  GameObject* box = MakeBox("Box", {0, 5, 0});
  Rigidbody* rb = AddBody(box, true);
  world->Step(3);
  EXPECT_EQ(box->transform()->position(), Vector3(0, 5, 0));  // held: no gravity
  rb->SetVelocity({9, 9, 9});                                  // ignored while kinematic
  rb->SetIsKinematic(false);
  rb->SetUseGravity(false);
  // Has to come after kinematic is switched off, since a velocity set before that is ignored. Ten
  // steps of 0.02 s at 3 m/s make 0.6.
  rb->SetVelocity({3, 0, 0});
  world->Step(10);
  EXPECT_NEAR(box->transform()->position().x, 0.6f, 1e-3f);
  EXPECT_NEAR(box->transform()->position().y, 5, 1e-4f);
  rb->SetIsKinematic(true);
  // If the old velocity still acted, these three steps would take the box on to 0.78.
  world->Step(3);
  EXPECT_NEAR(box->transform()->position().x, 0.6f, 1e-3f);  // held again: stays put
}

TEST_F(RigidbodyTest, DragGravityAndForces) {
  GameObject* a = MakeSphere("Dragged", {0, 5, 0});
  Rigidbody* dragged = AddBody(a);
  dragged->SetUseGravity(false);
  dragged->SetDrag(1);
  dragged->SetVelocity({10, 0, 0});
  GameObject* b = MakeSphere("Pushed", {0, 5, 5});
  Rigidbody* pushed = AddBody(b);
  pushed->SetUseGravity(false);
  pushed->SetMass(2);
  pushed->AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 m/s for a 2 kg body
  world->StepSeconds(1);
  // The exact decay gives 3.68; the tolerance leaves room for drag applied in steps, such as 10 *
  // 0.98^50 = 3.64.
  EXPECT_NEAR(dragged->velocity().x, 10 * std::exp(-1.0f), 0.3f);
  EXPECT_NEAR(pushed->velocity().x, 2, 1e-4f);

  Physics::SetGravity({0, 0, 0});
  GameObject* c = MakeSphere("Floating", {0, 5, 10});
  AddBody(c);
  world->StepSeconds(1);
  EXPECT_NEAR(c->transform()->position().y, 5, 1e-4f);
  // The ball has floated still for a second and must start to fall again. Half a second at 9.81
  // takes it down about 1.23, to roughly 3.8.
  Physics::SetGravity({0, -9.81f, 0});
  world->StepSeconds(0.5);
  EXPECT_LT(c->transform()->position().y, 4.0f);
}

TEST_F(RigidbodyTest, InvalidNumbersAreRefusedAndNeverReachTheWorld) {
  GameObject* box = MakeBox("Box", {0, 0.5f, 0});
  Rigidbody* rb = AddBody(box);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  rb->SetVelocity({nan, 0, 0});
  EXPECT_TRUE(world->log().Contains("Rigidbody on \"Box\": velocity (nan, 0, 0) is not a number; ignored",
                                    LogSeverity::Error));
  rb->SetMass(0);
  EXPECT_TRUE(world->log().Contains("Rigidbody on \"Box\": mass 0 is not above 0; ignored", LogSeverity::Error));
  // The refused 0 leaves the mass as it was, at 1.
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  world->Step(5);
  EXPECT_TRUE(std::isfinite(box->transform()->position().x));

  // A collider whose transform became NaN leaves the world until it is valid again.
  GameObject* wall = MakeBox("Wall", {10, 0.5f, 0});
  // Lets the wall enter the world while it is still valid, so that the NaN below has something to
  // remove.
  world->Step(1);
  wall->transform()->SetPosition({nan, 0, 0});
  world->Step(2);
  EXPECT_TRUE(world->log().Contains("BoxCollider on \"Wall\": its position, rotation or scale is not a number",
                                    LogSeverity::Error));
  RaycastHit hit;
  wall->transform()->SetPosition({10, 0.5f, 0});
  // Cast without a step in between: the query alone must bring the wall back.
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), wall);
}

}  // namespace
