// Trigger contacts: enter once, stay each step, exit on leaving, on disabling,
// deactivating or destroying either side, and on teleporting away; only real
// contact counts; both objects hear of it, after the step.

#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

using Calls = std::vector<std::string>;

// One frame is exactly one physics step here.
WorldOptions OneStepPerFrame() {
  WorldOptions o;
  o.fixedDt = 0.02;
  return o;
}

class TriggerTest : public ::testing::Test {
protected:
  TriggerTest() : world(OneStepPerFrame()) {
    world.AddScene("Test");
    world.Start();
    plate = MakeBox("Plate", {0, 0, 0}, Vector3(1), true);
    plateLog = Record(plate);
  }
  // A small ball with a body, parked away from the plate.
  GameObject* MakeVisitor(bool kinematic, const Vector3& at = {5, 0, 0}) {
    GameObject* v = MakeSphere("Visitor", at, 0.25f);
    Rigidbody* rb = AddBody(v, kinematic);
    rb->SetUseGravity(false);
    visitorLog = Record(v);
    return v;
  }
  TestWorld world;
  GameObject* plate = nullptr;
  TriggerRecorder* plateLog = nullptr;
  TriggerRecorder* visitorLog = nullptr;
};

TEST_F(TriggerTest, TeleportedBodiesEnterOnceStayEachStepAndExitOnce) {
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    plateLog->Clear();
    GameObject* v = MakeVisitor(kinematic);
    world.Step(1);
    EXPECT_EQ(plateLog->calls, Calls{});
    v->transform()->SetPosition({0, 0.2f, 0});  // teleport into the plate
    world.Step(1);
    EXPECT_EQ(plateLog->calls, Calls{"Enter Visitor"});
    EXPECT_EQ(visitorLog->calls, Calls{"Enter Plate"});
    world.Step(3);
    EXPECT_EQ(plateLog->Count("Stay Visitor"), 3);
    EXPECT_EQ(visitorLog->Count("Stay Plate"), 3);
    EXPECT_TRUE(PhysicsWorld::Current().AreTouching(plate->GetComponent<Collider>(), v->GetComponent<Collider>()));
    v->transform()->SetPosition({0, 3, 0});  // and out again
    world.Step(1);
    EXPECT_EQ(plateLog->calls.back(), "Exit Visitor");
    EXPECT_EQ(visitorLog->calls.back(), "Exit Plate");
    world.Step(2);
    EXPECT_EQ(plateLog->calls.size(), 5u);
    EXPECT_EQ(PhysicsWorld::Current().triggerContactCount(), 0u);
    Object::DestroyImmediate(v);
  }
}

TEST_F(TriggerTest, OnlyRealContactCountsNotBoundingBoxes) {
  GameObject* v = MakeVisitor(true, {0, 0.5f + 0.25f + 0.01f, 0});  // a centimetre above the plate
  world.Step(5);
  EXPECT_EQ(plateLog->calls, Calls{});
  v->transform()->SetPosition({0, 0.5f + 0.25f - 0.01f, 0});  // a centimetre into it
  world.Step(1);
  EXPECT_EQ(plateLog->calls, Calls{"Enter Visitor"});
  // Diagonally past the corner: the boxes overlap, the shapes do not.
  v->transform()->SetPosition({0.5f + 0.2f, 0.5f + 0.2f, 0});
  world.Step(1);
  EXPECT_EQ(plateLog->calls.back(), "Exit Visitor");
}

TEST_F(TriggerTest, LeavingTheWorldEndsTheContactAtOnceOnBothSides) {
  struct Case {
    const char* what;
    std::function<void(GameObject* visitor, GameObject* plate)> leave;
    int visitorHears;  // exits the visitor hears: 1, 0, or -1 when it is being destroyed
  };
  const Case cases[] = {
      {"visitor's collider disabled", [](GameObject* v, GameObject*) { v->GetComponent<Collider>()->SetEnabled(false); },
       1},
      {"visitor deactivated", [](GameObject* v, GameObject*) { v->SetActive(false); }, 0},
      {"visitor destroyed now", [](GameObject* v, GameObject*) { Object::DestroyImmediate(v); }, -1},
      {"visitor's body removed", [](GameObject* v, GameObject*) { Object::DestroyImmediate(v->GetComponent<Rigidbody>()); },
       1},
      {"plate's collider disabled", [](GameObject*, GameObject* p) { p->GetComponent<Collider>()->SetEnabled(false); },
       1},
      {"plate deactivated", [](GameObject*, GameObject* p) { p->SetActive(false); }, 1},
      {"plate turned solid", [](GameObject*, GameObject* p) { p->GetComponent<Collider>()->SetIsTrigger(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plate->SetActive(true);
    plate->GetComponent<Collider>()->SetEnabled(true);
    plate->GetComponent<Collider>()->SetIsTrigger(true);
    plateLog->Clear();
    GameObject* v = MakeVisitor(true, {0, 0, 0});
    TriggerRecorder* vlog = visitorLog;
    Ref<GameObject> keep = v;
    world.Step(2);
    ASSERT_EQ(plateLog->calls, (Calls{"Enter Visitor", "Stay Visitor"}));
    c.leave(v, plate);
    // A body removed leaves a static collider and a static trigger: the contact
    // ends with the next step. Everything else ends it at once.
    if (std::string(c.what) == "visitor's body removed" || std::string(c.what) == "plate turned solid") world.Step(1);
    bool plateHears = std::string(c.what) != "plate deactivated";
    EXPECT_EQ(plateLog->Count("Exit Visitor"), plateHears ? 1 : 0);
    if (c.visitorHears >= 0) {
      EXPECT_EQ(vlog->Count("Exit Plate"), c.visitorHears);
    }
    size_t before = plateLog->calls.size();
    world.Step(3);
    EXPECT_EQ(plateLog->calls.size(), before);  // no stay after the exit
    if (keep) Object::DestroyImmediate(keep.get());
  }
}

TEST_F(TriggerTest, DeferredDestroyEndsTheContactAtTheFrameEnd) {
  GameObject* v = MakeVisitor(true, {0, 0, 0});
  world.Step(1);
  Object::Destroy(v);
  world.Step(1);  // a stay in the step, then the exit when the object goes
  EXPECT_EQ(plateLog->calls, (Calls{"Enter Visitor", "Stay Visitor", "Exit Visitor"}));
  world.Step(2);
  EXPECT_EQ(plateLog->calls.size(), 3u);
}

TEST_F(TriggerTest, AHandlerThatDisablesTheOtherSideLeavesBothSidesBalanced) {
  plateLog->onEnter = [](Collider* other) { other->SetEnabled(false); };
  GameObject* v = MakeVisitor(true, {0, 0, 0});
  world.Step(3);
  EXPECT_EQ(plateLog->calls, (Calls{"Enter Visitor", "Exit Visitor"}));
  EXPECT_EQ(visitorLog->calls, Calls{});  // never told of the enter, so no exit either
  plateLog->onEnter = nullptr;
  v->GetComponent<Collider>()->SetEnabled(true);
  world.Step(1);
  EXPECT_EQ(plateLog->calls.back(), "Enter Visitor");
  EXPECT_EQ(visitorLog->calls, Calls{"Enter Plate"});
}

TEST_F(TriggerTest, AFallingBodyPassesThroughAndRestsBelow) {
  MakeBox("Floor", {0, -2.5f, 0}, {10, 1, 10});  // top at y -2, well below the plate
  GameObject* ball = MakeSphere("Ball", {0, 3, 0}, 0.25f);
  AddBody(ball);
  TriggerRecorder* ballLog = Record(ball);
  world.StepSeconds(3);
  ASSERT_GE(plateLog->calls.size(), 3u);
  EXPECT_EQ(plateLog->calls.front(), "Enter Ball");
  EXPECT_EQ(plateLog->Count("Enter Ball"), 1);
  EXPECT_EQ(plateLog->Count("Exit Ball"), 1);
  EXPECT_EQ(plateLog->calls.back(), "Exit Ball");
  EXPECT_EQ(ballLog->Count("Enter Plate"), 1);
  EXPECT_NEAR(ball->transform()->position().y, -1.75f, 0.02f);
}

TEST_F(TriggerTest, ContactsNeedABodyOnOneSide) {
  GameObject* rock = MakeBox("Rock", {0, 0, 0}, Vector3(0.5f));  // static, inside the static plate
  TriggerRecorder* rockLog = Record(rock);
  world.Step(3);
  EXPECT_EQ(plateLog->calls, Calls{});
  // A kinematic trigger finds the static rock.
  GameObject* sensor = MakeSphere("Sensor", {3, 0, 0}, 0.5f, true);
  AddBody(sensor, true);
  world.Step(1);
  sensor->transform()->SetPosition({0.5f, 0, 0});
  world.Step(1);
  EXPECT_EQ(rockLog->Count("Enter Sensor"), 1);
  EXPECT_EQ(rockLog->Count("Enter Plate"), 0);
  EXPECT_EQ(plateLog->Count("Enter Sensor"), 1);  // trigger meets trigger when one has a body
}

TEST_F(TriggerTest, ABodysChildTriggerReportsToTheBodysObjectToo) {
  GameObject* hero = GameObject::Create("Hero");
  hero->transform()->SetPosition({4, 0, 0});
  AddBody(hero, true);
  hero->AddComponent<CapsuleCollider>();
  TriggerRecorder* heroLog = Record(hero);
  GameObject* feet = GameObject::CreateChild("Feet", hero->transform());
  auto* feetTrigger = feet->AddComponent<SphereCollider>();
  feetTrigger->SetIsTrigger(true);
  feetTrigger->SetRadius(0.3f);
  feetTrigger->SetCenter({0, -0.7f, 0});
  EXPECT_EQ(feetTrigger->attachedRigidbody(), hero->GetComponent<Rigidbody>());
  GameObject* key = MakeBox("Key", {8, -0.7f, 0}, Vector3(0.2f));  // a solid static box
  world.Step(1);
  key->transform()->SetPosition({4, -0.75f, 0});
  world.Step(1);
  // The plate never met the hero; the key met the feet (and so the hero's object).
  EXPECT_EQ(heroLog->Count("Enter Key"), 1);
  // The hero's own capsule and feet never pair with each other.
  EXPECT_EQ(heroLog->Count("Enter Feet"), 0);
  EXPECT_EQ(heroLog->Count("Enter Hero"), 0);
}

TEST_F(TriggerTest, ABodyWithSeveralCollidersReportsTheOneThatTouches) {
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->SetPosition({4, 0, 0});
  Rigidbody* rb = AddBody(cart);
  rb->SetUseGravity(false);
  for (float dx : {-1.5f, 1.5f}) {
    GameObject* part = GameObject::CreateChild(dx < 0 ? "Left" : "Right", cart->transform());
    part->transform()->SetLocalPosition({dx, 0, 0});
    part->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  }
  world.Step(1);
  cart->transform()->SetPosition({-1.5f, 0, 0});  // only "Right" is over the plate now
  world.Step(2);
  EXPECT_EQ(plateLog->calls, (Calls{"Enter Right", "Stay Right"}));
  cart->transform()->SetPosition({1.5f, 0, 0});  // and now only "Left"
  world.Step(1);
  EXPECT_EQ(plateLog->Count("Exit Right"), 1);
  EXPECT_EQ(plateLog->Count("Enter Left"), 1);
}

TEST_F(TriggerTest, MovePositionCarriesAKinematicBodyInAndTheTransformFollows) {
  GameObject* v = MakeVisitor(true, {3, 0, 0});
  Rigidbody* rb = v->GetComponent<Rigidbody>();
  world.Step(1);
  rb->MovePosition({0, 0, 0});
  EXPECT_EQ(v->transform()->position(), Vector3(3, 0, 0));  // not before the step
  world.Step(1);
  EXPECT_NEAR(glm::length(v->transform()->position()), 0, 1e-5f);
  EXPECT_EQ(plateLog->Count("Enter Visitor"), 1);
  world.Step(1);
  EXPECT_EQ(plateLog->Count("Stay Visitor"), 1);
}

TEST_F(TriggerTest, TheLayerMatrixCanKeepLayersApart) {
  plate->SetLayer(8);
  GameObject* v = MakeVisitor(true, {3, 0, 0});
  v->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  v->transform()->SetPosition({0, 0, 0});
  world.Step(3);
  EXPECT_EQ(plateLog->calls, Calls{});
  Physics::IgnoreLayerCollision(8, 9, false);
  world.Step(1);
  EXPECT_EQ(plateLog->calls, Calls{"Enter Visitor"});
  v->SetLayer(10);  // a layer change alone is noticed
  Physics::IgnoreLayerCollision(8, 10);
  world.Step(1);
  EXPECT_EQ(plateLog->calls.back(), "Exit Visitor");
}

}  // namespace
