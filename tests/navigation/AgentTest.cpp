// Agents on the corridor: following a path and stopping within the stopping
// distance, stopping on a link and resuming after CompleteOffMeshLink (both ways),
// crossing by themselves, velocity set by the game, a link closed ahead, and
// placement when the mesh arrives later.

#include "tests/navigation/NavTestSupport.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

constexpr int kJump = 2;

TEST(NavAgent, FollowsThePathAroundAWallAndStopsWithinItsStoppingDistance) {
  NavWorld nav;
  nav.FloorA();
  nav.Box("Wall", {0, 0.5f, 0}, {1, 1, 6});
  nav.Build();
  NavMeshAgent* agent = nav.Agent({-3, 0, 0});
  agent->SetStoppingDistance(0.5f);
  ASSERT_TRUE(agent->isOnNavMesh());
  Transform* t = agent->transform();
  const Quaternion rotation = t->rotation();
  const Vector3 target{3, 0, 0};
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(agent->remainingDistance(), 6.0f + 0.5f) << "around the wall, not through it";

  bool throughWall = false;
  float top = 0;
  bool arrived = nav.StepUntil([&] {
    Vector3 p = t->position();
    if (std::abs(p.x) < 0.6f && std::abs(p.z) < 3.1f) throughWall = true;
    top = std::max(top, glm::length(agent->velocity()));
    return agent->remainingDistance() <= agent->stoppingDistance();
  });
  ASSERT_TRUE(arrived);
  EXPECT_FALSE(throughWall);
  EXPECT_LE(top, agent->speed() + 1e-3f);
  nav.world().Step(30);  // braking ends
  Vector3 p = t->position();
  EXPECT_LE(Dist2D(p, target), 0.5f + 0.05f);
  EXPECT_NEAR(p.y, 0.5f, 0.05f) << "base offset above the floor";
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);
  EXPECT_EQ(agent->desiredVelocity(), Vector3(0));
  EXPECT_LT(math::Angle(t->rotation(), rotation), 1e-3f) << "the agent never turns its object";
  EXPECT_TRUE(agent->hasPath());
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST(NavAgent, StopsOnALinkAndResumesAfterCompleteOffMeshLinkInEitherDirection) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  NavMeshLink* link = nav.Link({4, 0, 0}, {9, 0, 0}, kJump);
  GameObject* door = GameObject::Create("Door link");
  link->SetCustomData(door);
  nav.Build();
  NavMeshAgent* agent = nav.Agent({-3, 0, 0});
  agent->SetAutoTraverseOffMeshLink(false);
  Transform* t = agent->transform();

  struct Leg {
    Vector3 target;
    Vector3 linkStart, linkEnd;
  };
  for (const Leg& leg : {Leg{{13, 0, 0}, {4, 0, 0}, {9, 0, 0}}, Leg{{-3, 0, 0}, {9, 0, 0}, {4, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "to x = " << leg.target.x);
    ASSERT_TRUE(agent->SetDestination(leg.target));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(nav.StepUntil([&] { return agent->isOnOffMeshLink(); }));
    OffMeshLinkData data = agent->currentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_LT(glm::length(data.startPos - leg.linkStart), 1e-4f) << "in the direction of travel";
    EXPECT_LT(glm::length(data.endPos - leg.linkEnd), 1e-4f);
    EXPECT_EQ(data.owner.get(), link);
    EXPECT_EQ(data.area, kJump);
    EXPECT_EQ(data.customData.get(), door);
    EXPECT_LT(Dist2D(t->position(), leg.linkStart), 0.1f);

    // It waits there while the game moves the object across.
    nav.world().Step(20);
    EXPECT_TRUE(agent->isOnOffMeshLink());
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0));
    EXPECT_NEAR(agent->remainingDistance(), 5.0f + Dist2D(leg.linkEnd, leg.target), 0.2f);
    t->SetPosition(glm::mix(leg.linkStart, leg.linkEnd, 0.5f) + Vector3(0, 0.5f, 0));
    nav.world().Step();
    EXPECT_TRUE(agent->isOnOffMeshLink());
    t->SetPosition(leg.linkEnd + Vector3(0, 0.5f, 0));
    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_LT(Dist2D(agent->nextPosition(), leg.linkEnd), 0.1f);
    ASSERT_TRUE(nav.StepUntil([&] { return agent->remainingDistance() <= 0.01f; }));
    EXPECT_LT(Dist2D(t->position(), leg.target), 0.05f);
  }
}

TEST(NavAgent, CrossesALinkByItselfWithAutomaticTraversal) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  nav.Link({4, 0, 0}, {9, 0, 0}, kJump);
  nav.Build();
  NavMeshAgent* agent = nav.Agent({-3, 0, 0});
  ASSERT_TRUE(agent->SetDestination({13, 0, 0}));
  bool sawLink = false;
  ASSERT_TRUE(nav.StepUntil([&] {
    sawLink |= agent->isOnOffMeshLink();
    return agent->remainingDistance() <= 0.01f && !agent->isOnOffMeshLink();
  }));
  EXPECT_TRUE(sawLink);
  EXPECT_LT(Dist2D(agent->transform()->position(), {13, 0, 0}), 0.05f);
}

TEST(NavAgent, VelocitySetByTheGameMovesAlongTheMeshAndFollowsScriptMoves) {
  NavWorld nav;
  nav.FloorA();
  nav.Build();
  NavMeshAgent* agent = nav.Agent({0, 0, 1});
  Transform* t = agent->transform();
  for (int i = 0; i < 90; ++i) {
    agent->SetVelocity({3, 0, 0});
    EXPECT_EQ(agent->velocity(), Vector3(3, 0, 0));
    nav.world().Step();
  }
  EXPECT_NEAR(t->position().x, 4.5f, 0.1f) << "held at the mesh edge";
  EXPECT_NEAR(t->position().z, 1.0f, 0.05f);
  EXPECT_NEAR(t->position().y, 0.5f, 0.05f);

  // Another script moves the object: the agent follows it on the mesh.
  t->SetPosition({-2, 0.5f, 2});
  nav.world().Step();
  EXPECT_LT(glm::length(agent->nextPosition() - Vector3(-2, 0, 2)), 0.05f);

  // The hero's way: each frame the game sets the velocity from the desired one,
  // at a speed of its own, and zero once the desired velocity is nearly zero.
  agent->SetStoppingDistance(0.2f);
  ASSERT_TRUE(agent->SetDestination({3, 0, -3}));
  ASSERT_TRUE(nav.StepUntil([&] {
    Vector3 d = agent->desiredVelocity();
    agent->SetVelocity(glm::dot(d, d) < 0.01f ? Vector3(0) : math::Normalized(d) * 1.5f);
    return agent->remainingDistance() <= agent->stoppingDistance();
  }));
  EXPECT_LE(Dist2D(t->position(), {3, 0, -3}), 0.25f);
}

TEST(NavAgent, ALinkClosedAheadMakesThePathPartialAndTheAgentStaysOff) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  NavMeshLink* link = nav.Link({4, 0, 0}, {9, 0, 0}, kJump);
  nav.Build();
  NavMeshAgent* agent = nav.Agent({-3, 0, 0});
  agent->SetAutoTraverseOffMeshLink(false);
  ASSERT_TRUE(agent->SetDestination({13, 0, 0}));
  nav.world().Step(10);
  link->SetEnabled(false);
  nav.world().Step();
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  bool onLink = false;
  nav.StepUntil([&] { return (onLink |= agent->isOnOffMeshLink()); }, 5);
  EXPECT_FALSE(onLink);
  EXPECT_LT(agent->transform()->position().x, 4.5f + 0.1f);
}

TEST(NavAgent, AnAgentOffTheMeshRefusesRequestsAndIsPlacedWhenAMeshArrives) {
  NavWorld nav;
  NavMeshAgent* agent = nav.Agent({0, 0, 0});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_TRUE(nav.world().log().Contains("\"SetDestination\" can only be called on an active agent", LogSeverity::Error));
  nav.FloorA();
  nav.Build();
  nav.world().Step();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent->Warp({40, 0, 0})) << "nowhere near a mesh";
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(agent->Warp({-2, 0, -2}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(glm::length(agent->transform()->position() - Vector3(-2, 0.5f, -2)), 0.05f);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
}

// An agent far larger than any mesh (a hostile prefab) is placed, or not, at
// once: the query box never reaches beyond the mesh, so Detour does not walk
// millions of empty tile cells.
TEST(NavAgent, AHugeAgentIsPlacedWithoutWalkingTheWholeWorld) {
  NavWorld nav;
  nav.FloorA();
  nav.Build();
  for (float size : {1e6f, 1e30f}) {
    GameObject* go = GameObject::Create("Giant");
    go->SetActive(false);
    go->transform()->SetPosition({-3, 0.5f, 0});
    NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
    agent->SetBaseOffset(0.5f);
    agent->SetRadius(size);
    agent->SetHeight(size);
    go->SetActive(true);  // placed here
    EXPECT_TRUE(agent->isOnNavMesh()) << size;
  }
  // Far off the mesh, and at a point that is not a number: simply not placed.
  EXPECT_FALSE(nav.Agent({1e9f, 0, 1e9f})->isOnNavMesh());
  EXPECT_FALSE(nav.Agent({NAN, 0, 0})->isOnNavMesh());
}

}  // namespace
