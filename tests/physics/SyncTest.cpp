// Queries sync with the transforms only when something changed since the last
// sync; these are the changes that skip must not miss. Each case makes a scene,
// casts once (which syncs it), changes one thing and casts again.

#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace fp;
using namespace fp::test;

namespace {

// Straight down onto the origin of a floor whose top is at y 0. Triggers are
// ignored so that making a trigger solid shows.
std::string CastDown(float* distance = nullptr) {
  RaycastHit hit;
  // The ray starts at y 10, so the distance is 10 minus the height of the surface hit: 10 for the
  // floor, 9 for a unit box standing on it.
  if (!Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 100, Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore))
    return "(none)";
  // Left untouched on a miss, so the caller's starting value shows that nothing was hit.
  if (distance) *distance = hit.distance;
  return hit.gameObject() ? hit.gameObject()->name() : "(no object)";
}

// The setup and change steps of a case share no variables, so the change finds its objects by
// name.
GameObject* Find(const char* name) { return GameObject::Find(name); }
// Set by the setup of the "activated" case and used only by that case's change; it belongs to that
// case's world.
GameObject* g_inactive = nullptr;  // Find does not see inactive objects

TEST(PhysicsQuerySync, AChangeBetweenTwoQueriesIsSeenByTheSecond) {
  struct Case {
    const char* what;
    std::function<void()> setup;   // after the floor, before the first cast
    std::function<void()> change;  // between the casts
    const char* first;             // what the first cast hits
    const char* second;            // and the second
    // 10 minus the height of the top that the second cast should meet. It tells a box that is
    // merely found from one found at the right height.
    float secondDistance;
  };
  const Case cases[] = {
      {"moved", [] { MakeBox("Target", {5, 0.5f, 0}); },
       [] { Find("Target")->transform()->SetPosition({0, 0.5f, 0}); }, "Floor", "Target", 9},
      {"moved twice, the transform dirty from the first",
       [] { MakeBox("Target", {5, 0.5f, 0}); },
       [] {
         // This first write leaves the transform dirty, and the second must still count. A box
         // left at this height would have its top at 5 and give a distance of 5 instead of 9.
         Find("Target")->transform()->SetPosition({0, 4.5f, 0});
         Find("Target")->transform()->SetPosition({0, 0.5f, 0});
       },
       "Floor", "Target", 9},
      {"moved by its parent",
       [] {
         // Only the holder is written in the change, never the target itself. The target keeps its
         // local (0, 0.5, 0), so a holder at y 2 puts its top at 3 and the distance at 7.
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->SetPosition({5, 0, 0});
         MakeBox("Target", {5, 0.5f, 0})->transform()->SetParent(holder->transform(), true);
       },
       [] { Find("Holder")->transform()->SetPosition({0, 2, 0}); }, "Floor", "Target", 7},
      {"re-parented under a parent created since (and never read)",
       [] { MakeBox("Target", {5, 0.5f, 0}); },
       [] {
         // Holder (-5, 2, 0) plus local (5, 0.5, 0) puts the box at (0, 2.5, 0), with its top at
         // 3. The change never reads the holder's world position, so the sync has to work it out.
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->SetPosition({-5, 2, 0});
         Find("Target")->transform()->SetParent(holder->transform(), false);  // keeps local (5, 0.5, 0)
       },
       "Floor", "Target", 7},
      {"un-parented keeping its local values",
       [] {
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->SetPosition({5, 0, 0});
         GameObject* t = MakeBox("Target", {5, 0.5f, 0});
         t->transform()->SetParent(holder->transform(), true);
         // Without its parent the same local value becomes the world position, which moves the box
         // from x 5 to the origin although its local position is not written again.
         t->transform()->SetLocalPosition({0, 0.5f, 0});  // world (5, 0.5, 0)
       },
       [] { Find("Target")->transform()->SetParent(nullptr, false); }, "Floor", "Target", 9},
      {"rotated", [] { MakeBox("Target", {3, 0.5f, 0}, {1, 1, 8}); },  // x 2.5 to 3.5
       [] { Find("Target")->transform()->SetLocalEulerAngles({0, 90, 0}); }, "Floor", "Target", 9},  // x -1 to 7
      {"scaled", [] { MakeBox("Target", {2, 0.5f, 0}); },
       [] { Find("Target")->transform()->SetLocalScale({6, 1, 1}); }, "Floor", "Target", 9},
      {"scaled through its parent",
       [] {
         // The holder stands at the box's x, so scaling it by 6 widens the box to x -1 to 5 and
         // over the origin. Scaling y by 2 also raises the box's centre from 0.5 to 1 and its top
         // to 2, hence the distance of 8.
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->SetPosition({2, 0, 0});
         GameObject* t = MakeBox("Target", {2, 0.5f, 0});
         t->transform()->SetParent(holder->transform(), true);
       },
       [] { Find("Holder")->transform()->SetLocalScale({6, 2, 1}); }, "Floor", "Target", 8},
      {"resized", [] { MakeBox("Target", {2, 0.5f, 0}); },
       [] { Find("Target")->GetComponent<BoxCollider>()->SetSize({6, 1, 1}); }, "Floor", "Target", 9},
      {"centre moved", [] { MakeBox("Target", {2, 0.5f, 0}); },
       [] { Find("Target")->GetComponent<BoxCollider>()->SetCenter({-2, 0, 0}); }, "Floor", "Target", 9},
      {"enabled", [] { MakeBox("Target", {0, 0.5f, 0})->GetComponent<BoxCollider>()->SetEnabled(false); },
       [] { Find("Target")->GetComponent<BoxCollider>()->SetEnabled(true); }, "Floor", "Target", 9},
      {"activated",
       [] {
         g_inactive = MakeBox("Target", {0, 0.5f, 0});
         g_inactive->SetActive(false);
       },
       [] { g_inactive->SetActive(true); }, "Floor", "Target", 9},
      {"added on an object created since", [] {},
       [] {
         // Neither the object nor its collider existed at the first sync, so there is no earlier
         // state to compare with: being added has to count as a change.
         GameObject* go = GameObject::Create("Target");
         go->transform()->SetPosition({0, 0.5f, 0});
         go->AddComponent<BoxCollider>();
       },
       "Floor", "Target", 9},
      {"added under a parent, both created since", [] {},
       [] {
         // The holder has no collider, so its height matters only through the child: 2 + 0.5 +
         // half the box puts the top at 3.
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->SetPosition({0, 2, 0});
         GameObject* go = GameObject::CreateChild("Target", holder->transform());
         go->transform()->SetLocalPosition({0, 0.5f, 0});
         go->AddComponent<BoxCollider>();
       },
       "Floor", "Target", 7},
      {"made solid", [] { MakeBox("Target", {0, 0.5f, 0}, Vector3(1), true); },
       [] { Find("Target")->GetComponent<BoxCollider>()->SetIsTrigger(false); }, "Floor", "Target", 9},
      {"disabled", [] { MakeBox("Target", {0, 0.5f, 0}); },
       [] { Find("Target")->GetComponent<BoxCollider>()->SetEnabled(false); }, "Target", "Floor", 10},
      {"destroyed", [] { MakeBox("Target", {0, 0.5f, 0}); }, [] { Object::DestroyImmediate(Find("Target")); },
       "Target", "Floor", 10},
      {"moved to the ignore-raycast layer", [] { MakeBox("Target", {0, 0.5f, 0}); },
       [] { Find("Target")->SetLayer(2); }, "Target", "Floor", 10},
      {"kinematic body moved", [] { AddBody(MakeBox("Target", {5, 0.5f, 0}), true); },
       [] { Find("Target")->transform()->SetPosition({0, 0.5f, 0}); }, "Floor", "Target", 9},
      {"dynamic body teleported", [] { AddBody(MakeBox("Target", {5, 0.5f, 0})); },
       [] { Find("Target")->transform()->SetPosition({0, 0.5f, 0}); }, "Floor", "Target", 9},
      {"collider moved within its body",
       [] {
         // The body stays at x 5 while the target moves 5 away from it. Noticing only changes of
         // the body's own transform would miss this.
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->SetPosition({5, 0, 0});
         AddBody(holder, true);
         MakeBox("Target", {5, 0.5f, 0})->transform()->SetParent(holder->transform(), true);
       },
       [] { Find("Target")->transform()->SetPosition({0, 0.5f, 0}); }, "Floor", "Target", 9},
      {"body removed, its collider left standing elsewhere",
       [] { AddBody(MakeBox("Target", {5, 0.5f, 0}), true); },
       [] {
         // The collider outlives its body and has to follow its own transform from here on, even
         // though the removal and the move both come before the next query.
         Object::DestroyImmediate(Find("Target")->GetComponent<Rigidbody>());
         Find("Target")->transform()->SetPosition({0, 0.5f, 0});
       },
       "Floor", "Target", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so that no "Target" or "Holder" of an earlier case can be found
    // or hit.
    TestWorld world;
    world.AddScene("Test");
    world.Start();
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    c.setup();
    // Checks the starting state and also performs the sync that the change must then invalidate.
    // Without it the second cast would be the first sync and would prove nothing.
    EXPECT_EQ(CastDown(), c.first);
    c.change();
    // A value no hit can give, so a cast that misses fails the distance check too.
    float distance = -1;
    EXPECT_EQ(CastDown(&distance), c.second);
    EXPECT_NEAR(distance, c.secondDistance, 1e-4f);
  }
}

// A query made with the sync off must not count as a sync: the change it did not
// see is seen once syncing is back on.
TEST(PhysicsQuerySync, AChangeMissedWithAutoSyncOffIsSeenWhenItIsBackOn) {
  TestWorld world;
  world.AddScene("Test");
  world.Start();
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* target = MakeBox("Target", {5, 0.5f, 0});
  // Syncs the box at x 5 first, so that the world holds an old position for the next cast to go
  // by.
  EXPECT_EQ(CastDown(), "Floor");
  Physics::SetAutoSyncTransforms(false);
  target->transform()->SetPosition({0, 0.5f, 0});
  // With syncing off the world still has the box at x 5, so the ray passes on to the floor.
  EXPECT_EQ(CastDown(), "Floor");
  Physics::SetAutoSyncTransforms(true);
  // Nothing was written since syncing came back on, so this passes only if the earlier move is
  // still pending.
  EXPECT_EQ(CastDown(), "Target");
}

// Dynamic bodies written back by a step are where the next query looks.
TEST(PhysicsQuerySync, AQueryAfterAStepSeesTheBodiesWhereTheStepLeftThem) {
  TestWorld world;
  world.AddScene("Test");
  world.Start();
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  AddBody(MakeBox("Faller", {0, 5, 0}));
  float before = 0, after = 0;
  // Top at 5 + 0.5, so the ray from 10 travels 4.5.
  ASSERT_EQ(CastDown(&before), "Faller");
  EXPECT_NEAR(before, 4.5f, 1e-4f);
  // Free fall for 0.3 s covers about 0.44; the check below asks for only 0.2, so it does not
  // depend on exactly how many steps were run.
  world.StepSeconds(0.3);
  ASSERT_EQ(CastDown(&after), "Faller");
  EXPECT_GT(after, before + 0.2f);
  // Compared with the transform and not a fixed number: the ray must meet the box's top, half a
  // unit above wherever the step left it.
  EXPECT_NEAR(after, 10 - (Find("Faller")->transform()->position().y + 0.5f), 1e-3f);
}

}  // namespace
