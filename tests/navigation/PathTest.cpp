// Path queries: complete, partial and invalid paths, links opened and closed at run
// time and filtered by area, areas of geometry (obstacles, masks), which triangles
// are walkable, sampling, and registrations of mesh data.

#include "tests/navigation/NavTestSupport.h"

#include "engine/navigation/NavQuad.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

constexpr int kJump = 2;

// The status travels inside the returned path while CalculatePath's own result goes out through
// `found`, because the two differ: a partial path still counts as found. Callers that only care
// about the status leave `found` null.
NavMeshPath PathBetween(const Vector3& from, const Vector3& to, int mask = NavMesh::AllAreas, bool* found = nullptr) {
  NavMeshPath path;
  bool ok = NavMesh::CalculatePath(from, to, mask, path);
  if (found) *found = ok;
  return path;
}

// Looks at the corners only, not at the segments between them. That suits links, whose two end
// points show up as corners of a path that crosses them; a path merely passing over a point
// without turning there would not count.
bool PassesNear(const NavMeshPath& path, const Vector3& point, float within) {
  for (const Vector3& c : path.corners())
    if (Dist2D(c, point) <= within) return true;
  return false;
}

TEST(NavPath, CompleteAcrossAFloorPartialToAnIslandInvalidOffTheMesh) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  nav.Box("Wall", {0, 0.5f, 0}, {1, 1, 6});  // the straight line from west to east is blocked
  nav.Build();

  bool found = false;
  NavMeshPath across = PathBetween({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, &found);
  EXPECT_TRUE(found);
  ASSERT_EQ(across.status(), NavMeshPathStatus::PathComplete);
  ASSERT_GE(across.corners().size(), 3u) << "around the wall";
  EXPECT_LT(Dist2D(across.corners().front(), {-3, 0, 0}), 0.05f);
  EXPECT_LT(Dist2D(across.corners().back(), {3, 0, 0}), 0.05f);
  // The first and last corners are the end points at z 0, so the loop covers only those in
  // between. The wall is 6 long about z 0 and ends at z -3 and 3, so a corner with an absolute z
  // above 3 has gone round one of its ends.
  for (size_t i = 1; i + 1 < across.corners().size(); ++i)
    EXPECT_GT(std::abs(across.corners()[i].z), 3.0f) << "corners clear the wall";

  // Another island: Detour's partial flag, ending at A's edge nearest the target.
  NavMeshPath island = PathBetween({-3, 0, 0}, {13, 0, 0}, NavMesh::AllAreas, &found);
  // A target that can't be reached still gives a usable path: the call returns true and only the
  // status tells it from a complete one. Code that tests the bool alone would take the path for a
  // full route.
  EXPECT_TRUE(found);
  EXPECT_EQ(island.status(), NavMeshPathStatus::PathPartial);
  EXPECT_NEAR(island.corners().back().x, 4.5f, 0.2f);

  // Off the mesh at either end: no path.
  for (auto [from, to] : {std::pair<Vector3, Vector3>{{-3, 0, 0}, {0, 30, 0}}, {{40, 0, 0}, {0, 0, 0}}}) {
    // The first pair has its target 30 units above the floor, the second starts at x 40, so each
    // end is tried once. An invalid path must have no corners at all, not a leftover start point.
    NavMeshPath none = PathBetween(from, to, NavMesh::AllAreas, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(none.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(none.corners().empty());
  }
}

TEST(NavPath, LinkIsCrossedOnlyWhileOpenAndOnlyWithItsAreaInTheMask) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  NavMeshLink* link = nav.Link({4, 0, 0}, {9, 0, 0}, kJump);
  NavMeshData* data = nav.Build();
  EXPECT_EQ(data->linkCount(), 1);

  const Vector3 from{-3, 0, 2}, to{13, 0, 2};
  // Bit n of a mask admits area n. With kJump at 2 this clears bit 2 and leaves the other areas
  // open, so the floor stays walkable and only the link is closed.
  const int withoutJump = NavMesh::AllAreas & ~(1 << kJump);
  NavMeshPath open = PathBetween(from, to);
  ASSERT_EQ(open.status(), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(PassesNear(open, {4, 0, 0}, 0.1f) && PassesNear(open, {9, 0, 0}, 0.1f));
  EXPECT_EQ(PathBetween(from, to, withoutJump).status(), NavMeshPathStatus::PathPartial);
  // The mask is 1 | 4 = 5, which admits just area 0 for the floors and area 2 for the link. Both
  // are needed: the path has to walk to the link before it can cross.
  EXPECT_EQ(PathBetween(from, to, 1 | (1 << kJump)).status(), NavMeshPathStatus::PathComplete);

  // Closing and opening needs no rebuild: the same mesh stays.
  uint64_t version = data->version();
  link->SetEnabled(false);
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathPartial);
  link->SetEnabled(true);
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathComplete);
  link->gameObject()->SetActive(false);
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathPartial);
  link->gameObject()->SetActive(true);
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(data->version(), version);

  // Re-registered at new end points: baked again before the next query.
  link->SetStartPoint({4, 0, -3});
  link->SetEndPoint({9, 0, -3});
  // The setters alone leave the baked link where it was, so the path still crosses at z 0 until
  // UpdateLink registers the new points.
  EXPECT_TRUE(PassesNear(PathBetween(from, to), {9, 0, 0}, 0.1f)) << "not before UpdateLink";
  link->UpdateLink();
  NavMeshPath moved = PathBetween(from, to);
  EXPECT_EQ(moved.status(), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(PassesNear(moved, {4, 0, -3}, 0.1f) && PassesNear(moved, {9, 0, -3}, 0.1f));
  EXPECT_NE(data->version(), version);
  version = data->version();
  link->UpdateLink();  // nothing changed: nothing baked
  // This query is here for its side effect. Pending link changes are baked by the next query, so
  // without it the version check below would pass even if UpdateLink had wrongly asked for a bake.
  PathBetween(from, to);
  EXPECT_EQ(data->version(), version);

  // A closed link re-registered stays closed; a link over nothing is left out;
  // a destroyed one is gone; one made after the build is baked in.
  link->SetEnabled(false);
  link->UpdateLink();
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathPartial);
  link->SetEnabled(true);
  // The far end at x 30 lies beyond island B, so there is no mesh to join it to. The count is read
  // after a query, when the pending bake has run, and still shows only the first link.
  NavMeshLink* nowhere = nav.Link({4, 0, 3}, {30, 0, 3}, 0);
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(data->linkCount(), 1) << "the link to nowhere is not baked";
  Object::DestroyImmediate(nowhere->gameObject());
  Object::DestroyImmediate(link->gameObject());
  EXPECT_EQ(PathBetween(from, to).status(), NavMeshPathStatus::PathPartial);
  NavMeshLink* late = nav.Link({4, 0, 1}, {9, 0, 1}, 0);
  // Mask 1 admits area 0 alone, so the path completes only if the new link really carries area 0
  // and not the jump area used before.
  EXPECT_EQ(PathBetween(from, to, 1).status(), NavMeshPathStatus::PathComplete) << "an area 0 link";

  // A rebuild bakes links where their objects are now, without UpdateLink (links
  // under a platform that moved).
  late->transform()->SetPosition({0, 0, 2});
  EXPECT_TRUE(PassesNear(PathBetween(from, to), {9, 0, 1}, 0.1f));
  // Passing the existing data rebuilds it in place, so its registration stays and the next query
  // sees the new mesh.
  nav.Build(data);
  EXPECT_TRUE(PassesNear(PathBetween(from, to), {9, 0, 3}, 0.1f));
}

TEST(NavPath, GeometryAreasDecideWhatIsWalkableAndWhatTheMaskLetsThrough) {
  struct Case {
    int bridgeArea;
    int mask;
    NavMeshPathStatus expected;
  };
  // The table separates two ways to lose the bridge. Area 1 takes it out of the mesh, so no mask
  // brings it back; area 3 leaves it in the mesh, and the mask decides at query time. The last
  // row's mask is 1 | 8 = 9, showing that the floor's bit and the bridge's bit are enough.
  const Case cases[] = {
      {0, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
      {1, NavMesh::AllAreas, NavMeshPathStatus::PathPartial},  // "Not Walkable": an obstacle
      {3, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
      {3, NavMesh::AllAreas & ~(1 << 3), NavMeshPathStatus::PathPartial},
      {3, 1 | (1 << 3), NavMeshPathStatus::PathComplete},
  };
  for (const Case& c : cases) {
    // Each case gets a world of its own, so a bridge from an earlier row can't carry the path of a
    // later one.
    NavWorld nav;
    nav.FloorA();
    nav.IslandB();
    nav.Bridge(c.bridgeArea);
    nav.Build();
    SCOPED_TRACE(testing::Message() << "bridge area " << c.bridgeArea << " mask " << c.mask);
    EXPECT_EQ(PathBetween({-3, 0, 0}, {13, 0, 0}, c.mask).status(), c.expected);
  }
}

TEST(NavPath, OnlyTrianglesFacingUpWithinTheSlopeAreWalkable) {
  struct Case {
    const char* what;
    Vector3 euler;
    Vector3 scale;
    bool walkable;
  };
  // A scale of -1 on x reverses the winding of the quad's triangles, yet its upper side is still
  // the front, so the facing must be judged with the sign of the matrix taken into account.
  // Turning it by 180 degrees really does put the front underneath. The two ramps fix the slope
  // limit only to somewhere between 30 and 60 degrees.
  const Case cases[] = {
      {"flat", {0, 0, 0}, {1, 1, 1}, true},
      {"mirrored by its matrix", {0, 0, 0}, {-1, 1, 1}, true},
      {"upside down", {180, 0, 0}, {1, 1, 1}, false},
      {"30 degree ramp", {0, 0, 30}, {1, 1, 1}, true},
      {"60 degree ramp", {0, 0, 60}, {1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    NavWorld nav;
    GameObject* go = GameObject::Create("Quad");
    go->transform()->SetLocalEulerAngles(c.euler);
    go->transform()->SetLocalScale(c.scale);
    go->AddComponent<NavQuad>()->SetSize({6, 6});
    go->AddComponent<NavMeshSourceTag>();
    NavMeshData* data = nav.Build();
    // The quad is the only geometry in the world, so empty data means that its triangles were
    // refused.
    EXPECT_EQ(!data->isEmpty(), c.walkable) << c.what;
  }
}

TEST(NavPath, SamplePositionFindsTheNearestMeshPointWithinTheDistanceAndMask) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  nav.Bridge(3);
  nav.Build();
  struct Case {
    Vector3 point;
    float maxDistance;
    int mask;
    bool hit;
    Vector3 position;
    int hitMask;
  };
  // The distance is measured to the nearest mesh point: from y 1 the floor is 1 away and within 2,
  // from y 3 it is not. From x -7 the mesh edge near -4.5 is 2.5 away, beyond the limit of 1. Mask
  // ~1 removes area 0, so the floor below is passed over. A distance of 0 finds nothing, even for
  // a point at floor height.
  const Case cases[] = {
      {{0, 1, 0}, 2, NavMesh::AllAreas, true, {0, 0, 0}, 1},
      {{0, 3, 0}, 2, NavMesh::AllAreas, false, {}, 0},
      {{-5, 0, 0}, 1, NavMesh::AllAreas, true, {-4.5f, 0, 0}, 1},  // inside the margin kept from the edge
      {{-7, 0, 0}, 1, NavMesh::AllAreas, false, {}, 0},
      {{0, 0.5f, 0}, 1, ~1, false, {}, 0},
      {{6.5f, 0.5f, 0}, 1, NavMesh::AllAreas, true, {6.5f, 0, 0}, 1 << 3},
      {{0, 0, 0}, 0, NavMesh::AllAreas, false, {}, 0},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    bool found = NavMesh::SamplePosition(c.point, c.maxDistance, c.mask, hit);
    SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << " max " << c.maxDistance);
    EXPECT_EQ(found, c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_LT(glm::length(hit.position - c.position), 0.2f);
    // The position may be 0.2 off the ideal one, but the reported distance must match the reported
    // position closely, so it is compared with hit.position and not with the table.
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
    // The hit's mask is the single bit of the area found, 1 << 3 = 8 on the bridge, not the mask
    // that was passed in.
    EXPECT_EQ(hit.mask, c.hitMask);
  }
}

TEST(NavPath, OnlyRegisteredLiveDataIsSearched) {
  NavWorld nav;
  nav.FloorA();
  NavMeshData* data = NavMeshData::Create();
  nav.Build(data);  // built but not registered
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));

  NavMeshDataInstance first = NavMesh::AddNavMeshData(data);
  EXPECT_TRUE(first.valid());
  EXPECT_EQ(first.data(), data);
  EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));
  first.Remove();
  EXPECT_FALSE(first.valid());
  EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));

  // The slot is reused with a new generation: the stale handle cannot remove it.
  NavMeshDataInstance second = NavMesh::AddNavMeshData(data);
  NavMesh::RemoveNavMeshData(first);
  EXPECT_TRUE(second.valid());
  EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));

  // Two data side by side: each point maps onto its own; destroyed data drops out.
  GameObject* b = nav.IslandB();
  NavMeshData* other = NavMeshData::Create();
  // Registered while still empty, then filled by UpdateNavMeshData: registered data picks up a
  // later build without being added again.
  NavMesh::AddNavMeshData(other);
  std::vector<NavMeshBuildSource> sources;
  NavMeshSourceTag::Collect(sources);
  ASSERT_TRUE(NavMeshBuilder::UpdateNavMeshData(other, {}, sources, Bounds(Vector3(13, 0, 0), Vector3(12, 4, 12))));
  // The built mesh doesn't depend on its source objects, so the query on the island still succeeds
  // after they are gone.
  Object::DestroyImmediate(b);
  EXPECT_TRUE(NavMesh::CalculatePath({12, 0, 0}, {14, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_FALSE(NavMesh::CalculateTriangulation().areas.empty());
  // The data is destroyed without being removed first. Its registration must stop counting by
  // itself, and the floor's own data must stay searchable.
  Object::DestroyImmediate(other);
  EXPECT_FALSE(NavMesh::CalculatePath({12, 0, 0}, {14, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));
}

}  // namespace
