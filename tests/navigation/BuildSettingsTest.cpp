// World-unit build settings to Recast cells, and the faults that refuse a build.

#include "tests/navigation/NavTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

using namespace fp;
using namespace fp::test;

namespace {

// One row of inputs in world units, then the cell size and counts expected from them. The first
// five fields are copied into the settings; the rest are compared with what the settings derive.
struct CellCase {
  float radius, height, climb, voxel, minArea;
  float cellSize;
  int radiusCells, heightCells, climbCells, minAreaCells;
};

TEST(NavBuildSettings, WorldUnitsConvertToCells) {
  // The first row works out as cells 0.5 / 3 = 1/6 wide and 1/12 tall, so radius 0.5 is 3 cells,
  // height 2.0 is 24, climb 0.4 is 4.8 cut to 4, and area 2.0 over cells of 1/36 is 72. In the
  // third row 3.1 becomes 4 cells of radius, 20.2 becomes 21 of height and 5.8 becomes 5 of climb.
  const CellCase cases[] = {
      // Voxel size 0 is a third of the radius; 0.5 / (1/6) must not round up to 4.
      {0.5f, 2.0f, 0.4f, 0, 2.0f, 1.0f / 6, 3, 24, 4, 72},
      {0.25f, 1.0f, 0.2f, 0.1f, 1.0f, 0.1f, 3, 20, 4, 100},
      // Radius and height round up (the agent must fit), climb rounds down.
      {0.31f, 1.01f, 0.29f, 0.1f, 0.5f, 0.1f, 4, 21, 5, 50},
      // Recast needs at least 3 cells of clearance.
      {0.1f, 0.05f, 0, 0.1f, 0, 0.1f, 1, 3, 0, 0},
  };
  for (const CellCase& c : cases) {
    NavMeshBuildSettings s;
    s.agentRadius = c.radius;
    s.agentHeight = c.height;
    s.agentClimb = c.climb;
    s.voxelSize = c.voxel;
    s.minRegionArea = c.minArea;
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " voxel " << c.voxel);
    EXPECT_FLOAT_EQ(s.cellSize(), c.cellSize);
    // Cells are half as tall as they are wide, so height and climb divide by half the cell size: a
    // height of 1.0 at voxel 0.1 is 20 cells, not 10.
    EXPECT_FLOAT_EQ(s.cellHeight(), c.cellSize / 2);
    EXPECT_EQ(s.walkableRadiusCells(), c.radiusCells);
    EXPECT_EQ(s.walkableHeightCells(), c.heightCells);
    EXPECT_EQ(s.walkableClimbCells(), c.climbCells);
    EXPECT_EQ(s.minRegionAreaCells(), c.minAreaCells);
  }
}

TEST(NavBuildSettings, FaultsNameTheValueAndRefuseTheBuild) {
  const Bounds region(Vector3(0), Vector3(10, 2, 10));
  // The unchanged settings and region must pass, or a fault found below could not be put down to
  // the change its row makes.
  EXPECT_TRUE(NavMeshBuildSettings{}.Validate(region).empty());

  struct FaultCase {
    const char* what;
    // Edits fresh copies of the settings and region in place, so no row affects the next.
    void (*change)(NavMeshBuildSettings&, Bounds&);
    const char* message;
  };
  // In the grid row 50 / 0.01 gives 5000 cells a side, above the 2048 limit that the huge region
  // row names.
  const FaultCase cases[] = {
      {"height", [](NavMeshBuildSettings& s, Bounds&) { s.agentHeight = 0; }, "agent height 0"},
      {"slope", [](NavMeshBuildSettings& s, Bounds&) { s.agentSlope = 90; }, "agent slope 90"},
      {"climb", [](NavMeshBuildSettings& s, Bounds&) { s.agentClimb = 3; }, "agent climb 3 must be below"},
      {"voxel", [](NavMeshBuildSettings& s, Bounds&) { s.agentRadius = 0; }, "voxel size 0"},
      {"empty", [](NavMeshBuildSettings&, Bounds& b) { b = Bounds(Vector3(0), Vector3(0, 1, 5)); }, "is empty"},
      {"grid", [](NavMeshBuildSettings& s, Bounds& b) { s.voxelSize = 0.01f; b = Bounds(Vector3(0), Vector3(50, 1, 50)); },
       "5000 x 5000 cells"},
      // Hostile values: a product that would overflow 64 bits, values that would
      // make Recast or Detour loop for hours, and NaN.
      {"huge region", [](NavMeshBuildSettings&, Bounds& b) { b = Bounds(Vector3(0), Vector3(3e9f, 1, 3e9f)); },
       "is larger than 2048 x 2048 cells"},
      {"endless region", [](NavMeshBuildSettings&, Bounds& b) { b = Bounds(Vector3(0), Vector3(INFINITY, 1, 5)); },
       "is not a finite box"},
      {"radius", [](NavMeshBuildSettings& s, Bounds&) { s.agentRadius = 1e6f; }, "agent radius 1000000 must be from 0"},
      {"nan radius", [](NavMeshBuildSettings& s, Bounds&) { s.agentRadius = NAN; }, "agent radius nan"},
      {"tall", [](NavMeshBuildSettings& s, Bounds&) { s.agentHeight = 5e3f; }, "agent height 5000 must be"},
      {"coarse", [](NavMeshBuildSettings& s, Bounds&) { s.voxelSize = 1e7f; }, "voxel size 10000000 must be"},
      {"region area", [](NavMeshBuildSettings& s, Bounds&) { s.minRegionArea = 1e30f; }, "minimum region area 1e+30"},
  };
  for (const FaultCase& c : cases) {
    NavMeshBuildSettings s;
    Bounds b = region;
    c.change(s, b);
    auto faults = s.Validate(b);
    // The fragment may be in any of the faults, so a row does not depend on their number or order.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [&](const std::string& f) { return f.find(c.message) != std::string::npos; }))
        << c.what << ": " << (faults.empty() ? std::string("no fault") : faults[0]);
  }

  // A build with faulty settings is refused, logged, and leaves the data as it was.
  NavWorld nav;
  nav.FloorA();
  NavMeshData* data = nav.Build();
  ASSERT_FALSE(data->isEmpty());
  // Taken after a good build, so an equal version afterwards shows that the refused build swapped
  // nothing in.
  uint64_t version = data->version();
  NavMeshBuildSettings bad;
  bad.agentHeight = -1;
  std::vector<NavMeshBuildSource> sources;
  NavMeshSourceTag::Collect(sources);
  EXPECT_FALSE(NavMeshBuilder::UpdateNavMeshData(data, bad, sources, kRegion));
  EXPECT_TRUE(nav.world().log().Contains("agent height -1 must be above 0", LogSeverity::Error));
  EXPECT_EQ(data->version(), version);
  AsyncOperation op = NavMeshBuilder::UpdateNavMeshDataAsync(data, bad, sources, kRegion);
  // Refused inside the call: the operation is finished with no frame stepped, and no build is left
  // pending.
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(nav.service().pendingBuildCount(), 0);
}

}  // namespace
