// Background rebuilds: the old mesh serves until the swap on the main thread, an
// agent whose floor was removed plans again and reports it, routines await the
// operation, newer builds win over older ones, and builds in flight survive their
// data or the whole context going away.

#include "tests/navigation/NavTestSupport.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

// Awaits a rebuild the way an elevator does, noting what it saw when resumed.
class RebuildWaiter : public Behaviour {
  FP_OBJECT(RebuildWaiter, Behaviour)
public:
  AsyncOperation op;
  int resumedFrame = -1;
  bool meshSwappedWhenResumed = false;
  Ref<NavMeshData> data;
  uint64_t oldVersion = 0;
  Routine Wait() {
    co_await op;
    resumedFrame = Time::frameCount();
    meshSwappedWhenResumed = data->version() != oldVersion;
  }
};

std::vector<NavMeshBuildSource> Sources() {
  std::vector<NavMeshBuildSource> s;
  NavMeshSourceTag::Collect(s);
  return s;
}

TEST(NavAsyncBuild, RemovingTheFloorUnderAWalkingAgentMakesItsPathPartialOrInvalid) {
  struct Case {
    const char* what;
    int walkFrames;  // before the bridge goes
    float minX, maxX;
  };
  for (const Case& c : {Case{"still on floor A", 10, -3, 0}, Case{"out on the bridge", 88, 5.5f, 7.5f}}) {
    SCOPED_TRACE(c.what);
    NavWorld nav;
    nav.FloorA();
    nav.IslandB();
    GameObject* bridge = nav.Bridge();
    NavMeshData* data = nav.Build();
    NavMeshAgent* agent = nav.Agent({-3, 0, 0});
    ASSERT_TRUE(agent->SetDestination({13, 0, 0}));
    ASSERT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    nav.world().Step(c.walkFrames);
    ASSERT_GT(agent->transform()->position().x, c.minX);
    ASSERT_LT(agent->transform()->position().x, c.maxX);

    bridge->SetActive(false);
    RebuildWaiter* waiter = nav.world().Spawn<RebuildWaiter>("Waiter");
    waiter->data = data;
    waiter->oldVersion = data->version();
    waiter->op = NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion);
    waiter->StartCoroutine(waiter->Wait());
    const int asked = Time::frameCount();
    EXPECT_FALSE(waiter->op.isDone());
    EXPECT_EQ(data->version(), waiter->oldVersion) << "the old mesh serves until the swap";
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

    nav.world().Step();
    EXPECT_TRUE(waiter->op.isDone()) << "on the virtual clock the next frame completes it";
    EXPECT_NE(data->version(), waiter->oldVersion);
    EXPECT_NE(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    float furthest = agent->transform()->position().x;
    nav.StepUntil([&] {
      furthest = std::max(furthest, agent->transform()->position().x);
      return false;
    }, 4);
    EXPECT_LT(furthest, 8.0f) << "never walks over the removed bridge to island B";
    EXPECT_NE(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(waiter->resumedFrame, asked + 2) << "the routine resumes the frame after completion";
    EXPECT_TRUE(waiter->meshSwappedWhenResumed);
  }
}

TEST(NavAsyncBuild, TheNewestBuildOfADataWins) {
  struct Case {
    const char* what;
    bool newerIsSync;
  };
  for (const Case& c : {Case{"two async builds", false}, Case{"async then sync", true}}) {
    SCOPED_TRACE(c.what);
    NavWorld nav;
    nav.FloorA();
    nav.IslandB();
    GameObject* bridge = nav.Bridge();
    NavMeshData* data = nav.Build();
    AsyncOperation older = NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion);  // with the bridge
    bridge->SetActive(false);
    AsyncOperation newer;
    if (c.newerIsSync)
      ASSERT_TRUE(NavMeshBuilder::UpdateNavMeshData(data, {}, Sources(), kRegion));
    else
      newer = NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion);
    nav.world().Step();
    EXPECT_TRUE(older.isDone() && newer.isDone());
    NavMeshPath path;
    NavMesh::CalculatePath({-3, 0, 0}, {13, 0, 0}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial) << "the bridge is gone";
  }
}

TEST(NavAsyncBuild, BuildsInFlightOutliveTheirDataAndTheContext) {
  {
    NavWorld nav;
    nav.FloorA();
    NavMeshData* data = NavMeshData::Create();
    AsyncOperation op = NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion);
    Object::DestroyImmediate(data);
    nav.world().Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(nav.world().log().ErrorCount(), 0);
  }
  {
    NavWorld nav;
    nav.FloorA();
    NavMeshData* data = NavMeshData::Create();
    NavMesh::AddNavMeshData(data);
    for (int i = 0; i < 3; ++i) NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion);
    EXPECT_EQ(nav.service().pendingBuildCount(), 3);
  }  // the context ends with the workers still running: they are waited for
}

// Elevators rebuild often: a burst of builds of one data leaves only the newest
// to finish its work; every operation completes, the superseded ones saying so,
// and a refused build says why. A burst still in flight at shutdown is stopped
// and joined, not waited out.
TEST(NavAsyncBuild, SupersededBuildsStopEarlyAndEveryOperationCompletes) {
  NavWorld nav;
  nav.FloorA();
  NavMeshData* data = NavMeshData::Create();
  NavMesh::AddNavMeshData(data);
  std::vector<AsyncOperation> ops;
  for (int i = 0; i < 6; ++i) ops.push_back(NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion));
  nav.world().Step();
  for (size_t i = 0; i < ops.size(); ++i) {
    EXPECT_TRUE(ops[i].isDone()) << i;
    if (i + 1 < ops.size()) {
      EXPECT_TRUE(ops[i].error().empty() || ops[i].error() == "superseded by a newer build") << ops[i].error();
    }
  }
  EXPECT_EQ(ops.back().error(), "");
  EXPECT_FALSE(data->isEmpty());
  EXPECT_EQ(nav.world().log().ErrorCount(), 0);

  NavMeshBuildSettings bad;
  bad.agentHeight = 0;
  AsyncOperation refused = NavMeshBuilder::UpdateNavMeshDataAsync(data, bad, Sources(), kRegion);
  EXPECT_TRUE(refused.isDone());
  EXPECT_NE(refused.error(), "");

  for (int i = 0; i < 8; ++i) NavMeshBuilder::UpdateNavMeshDataAsync(data, {}, Sources(), kRegion);
  EXPECT_EQ(nav.service().pendingBuildCount(), 8);
}  // shutdown stops and joins the eight

}  // namespace

