// Query semantics: masks, trigger modes, rays and casts that start inside a
// collider, the sphere cast's contact point, meshes, scaled and rotated boxes, and
// the plane maths.

#include "engine/physics/Plane.h"
#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fp;
using namespace fp::test;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
using QTI = QueryTriggerInteraction;

// A floor (top at y 0), a trigger volume above its centre (y 1.5 to 2.5), a crate on
// layer 5, a box on the ignore-raycast layer 2, a ball, and a box far away.
class QueryTest : public ::testing::Test {
protected:
  // The floor covers -10 to 10 in x and z. Tests that need a clear line place their own objects
  // outside that square or well above it, so moving or enlarging these boxes can change the
  // results of tests that never name them.
  QueryTest() {
    world.AddScene("Test");
    world.Start();
    MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    MakeBox("Trigger", {0, 2, 0}, {2, 1, 2}, true);
    MakeBox("Crate", {5, 0.5f, 0}, Vector3(1), false, 5);
    MakeBox("Ignored", {-5, 0.5f, 0}, Vector3(1), false, 2);
    MakeSphere("Ball", {0, 5, 5}, 1.0f);
    MakeBox("Far", {0, 1, 500}, Vector3(2));
  }
  TestWorld world;
};

// A hit has no game object when nothing was hit or when its collider has since been destroyed, so
// this never dereferences null.
std::string NameOf(const RaycastHit& h) { return h.gameObject() ? h.gameObject()->name() : "(none)"; }

TEST_F(QueryTest, RaycastFollowsMaskTriggerModeAndStartInsideRules) {
  const Vector3 down(0, -1, 0), up(0, 1, 0);
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    QTI triggers;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  // Distances run from the origin to the facing surface. From y 10 the trigger's top at 2.5 gives
  // 7.5, the floor 10 and the crate's top at 1 gives 9. From z -20 the far box, centred at 500
  // with half size 1, gives 519. From x -10 the ball's side at -1 gives 9. The last rows are
  // inputs that must give a plain miss: a zero direction, NaN, and a negative length.
  const Case cases[] = {
      {"triggers are hit by default", {0, 10, 0}, down, kInf, Physics::DefaultRaycastLayers, QTI::UseGlobal, "Trigger", 7.5f},
      {"Ignore passes through the trigger", {0, 10, 0}, down, kInf, Physics::DefaultRaycastLayers, QTI::Ignore, "Floor", 10},
      {"Collide hits the trigger", {0, 10, 0}, down, kInf, Physics::DefaultRaycastLayers, QTI::Collide, "Trigger", 7.5f},
      {"mask without layer 0 misses", {0, 10, 0}, down, kInf, 1 << 5, QTI::Collide, nullptr, 0},
      {"short of the hit", {0, 10, 0}, down, 7.4f, Physics::AllLayers, QTI::Collide, nullptr, 0},
      {"just reaching it", {0, 10, 0}, down, 7.6f, Physics::AllLayers, QTI::Collide, "Trigger", 7.5f},
      {"start inside the trigger ignores it", {0, 2, 0}, down, kInf, Physics::AllLayers, QTI::Collide, "Floor", 2},
      {"start inside the floor ignores it", {0, -0.5f, 0}, down, kInf, Physics::AllLayers, QTI::Collide, nullptr, 0},
      {"from inside the floor up to the trigger", {0, -0.5f, 0}, up, kInf, Physics::AllLayers, QTI::Collide, "Trigger", 2},
      {"default mask skips layer 2", {-5, 10, 0}, down, kInf, Physics::DefaultRaycastLayers, QTI::Ignore, "Floor", 10},
      {"all layers include layer 2", {-5, 10, 0}, down, kInf, Physics::AllLayers, QTI::Ignore, "Ignored", 9},
      {"layer 5 only", {5, 10, 0}, down, kInf, 1 << 5, QTI::Ignore, "Crate", 9},
      {"unbounded reaches far away", {0, 1, -20}, {0, 0, 1}, kInf, Physics::AllLayers, QTI::Ignore, "Far", 519},
      {"direction need not be unit", {-10, 5, 5}, {3, 0, 0}, kInf, Physics::AllLayers, QTI::Ignore, "Ball", 9},
      {"pointing away from everything", {0, 10, 0}, up, kInf, Physics::AllLayers, QTI::Collide, nullptr, 0},
      {"zero direction", {0, 10, 0}, {0, 0, 0}, kInf, Physics::AllLayers, QTI::Collide, nullptr, 0},
      {"NaN origin", {kNaN, 10, 0}, down, kInf, Physics::AllLayers, QTI::Collide, nullptr, 0},
      {"negative distance", {0, 10, 0}, down, -1, Physics::AllLayers, QTI::Collide, nullptr, 0},
      {"NaN distance", {0, 10, 0}, down, kNaN, Physics::AllLayers, QTI::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(got, c.expect != nullptr);
    // The overload without a hit result must agree with the one that fills it in, for every row,
    // including the refused inputs.
    EXPECT_EQ(Physics::Raycast(Ray(c.origin, c.direction), c.maxDistance, c.mask, c.triggers), got);
    // Also skips the row when only one of the two says hit: the mismatch is already reported
    // above, and a null name must not reach the comparison.
    if (!got || !c.expect) continue;
    EXPECT_EQ(NameOf(hit), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Distances are in world units along the unit direction, not multiples of the vector passed
    // in. For {3, 0, 0} the ball is at 9, not 3.
    Vector3 dir = math::Normalized(c.direction);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.distance)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
    // The normal points back towards the ray's origin side, so its dot product with the direction
    // is negative.
    EXPECT_LT(glm::dot(hit.normal, dir), 0);
    EXPECT_EQ(hit.transform(), hit.collider()->transform());
  }
}

TEST_F(QueryTest, GlobalTriggerSettingAppliesOnlyToUseGlobal) {
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(NameOf(hit), "Floor");
  EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
  // An explicit Collide overrides the global setting, which is still false here.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, kInf, Physics::AllLayers, QTI::Collide));
  EXPECT_EQ(NameOf(hit), "Trigger");
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  // A second box under the floor, and a mesh with two sheets of triangles: one hit each.
  MakeBox("Basement", {0, -3, 0}, {4, 1, 4});
  GameObject* sheets = GameObject::Create("Sheets");
  sheets->transform()->SetPosition({0, 4, 0});
  // The two sheets lie at y 4 and y 3.5 and both face up, so the ray crosses both. Only the nearer
  // crossing may be listed: 10 - 4 = 6.
  sheets->AddComponent<MeshCollider>()->SetTriangles(
      {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, -0.5f, -1}, {-1, -0.5f, 1}, {1, -0.5f, 1}, {1, -0.5f, -1}},
      {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  Ray ray({0, 10, 0}, {0, -1, 0});
  std::vector<RaycastHit> hits = Physics::RaycastAll(ray, kInf, Physics::AllLayers, QTI::Collide);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(NameOf(h));
  EXPECT_EQ(names, (std::vector<std::string>{"Sheets", "Trigger", "Floor", "Basement"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[0].distance, 6, 1e-4f);
  // The basement's top is at -3 + 0.5 = -2.5, which is 12.5 below the origin.
  EXPECT_NEAR(hits[3].distance, 12.5f, 1e-4f);

  // Within 11 the ray reaches the sheets at 6 and the floor at 10. The basement at 12.5 is too
  // far, and the trigger is left out by the mode.
  hits = Physics::RaycastAll(ray, 11, Physics::AllLayers, QTI::Ignore);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(NameOf(hits[1]), "Floor");

  // The non-allocating form keeps the nearest ones and never grows its buffer.
  std::vector<RaycastHit> buffer(2);
  // Four colliders lie on the ray but the buffer holds two. The return value is the number
  // written, and the two kept are the sheets and the trigger, so the nearest hits win and not the
  // first found.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, kInf, Physics::AllLayers, QTI::Collide), 2);
  EXPECT_EQ(buffer.size(), 2u);
  EXPECT_EQ(NameOf(buffer[1]), "Trigger");
}

TEST_F(QueryTest, SphereCastReportsTheSurfaceContactAndSkipsWhatItStartsIn) {
  GameObject* hero = GameObject::Create("Hero");
  hero->transform()->SetPosition({3, 1, 3});
  hero->AddComponent<CapsuleCollider>();  // height 2, radius 0.5: y 0 to 2
  const Vector3 down(0, -1, 0);
  struct Case {
    const char* what;
    Vector3 origin;
    float radius;
    Vector3 direction;
    QTI triggers;
    const char* expect;
    Vector3 point;
    float distance;
  };
  // At contact the two centres are 1 + 0.5 = 1.5 apart, and the cast runs 0.5 to the side of the
  // ball's centre. The height above that centre is then sqrt(2.25 - 0.25), about 1.414, so the
  // moving centre stops at y 6.414.
  const float ballY = 5 + std::sqrt(1.5f * 1.5f - 0.5f * 0.5f);  // centre height when touching the ball
  // The distance is how far the sphere's centre travels, not how far the contact point is: from y
  // 10 with radius 0.5 the floor gives 9.5. The contact on the ball lies 1 / 1.5 of the way from
  // its centre to the stopped sphere's centre. In the overlapping row the sphere reaches down to
  // 2.9 - 0.6 = 2.3, below the trigger's top at 2.5, so the trigger is skipped and the floor
  // follows after 2.3.
  const Case cases[] = {
      {"onto the floor", {0, 10, 3}, 0.5f, down, QTI::Ignore, "Floor", {0, 0, 3}, 9.5f},
      {"onto the ball off its top", {0.5f, 10, 5}, 0.5f, down, QTI::Ignore, "Ball",
       Vector3(0, 5, 5) + Vector3(0.5f, ballY - 5, 0) / 1.5f, 10 - ballY},
      {"onto the trigger's top", {0, 10, 0}, 0.25f, down, QTI::Collide, "Trigger", {0, 2.5f, 0}, 7.25f},
      {"starting inside the trigger", {0, 2, 0}, 0.25f, down, QTI::Collide, "Floor", {0, 0, 0}, 1.75f},
      {"starting overlapping its top face", {0, 2.9f, 0}, 0.6f, down, QTI::Collide, "Floor", {0, 0, 0}, 2.3f},
      {"the hero's ground probe starts inside the hero", {3, 1, 3}, 0.4f, down, QTI::Ignore, "Floor", {3, 0, 3}, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, c.direction, hit, 50, Physics::AllLayers, c.triggers));
    EXPECT_EQ(NameOf(hit), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    EXPECT_NEAR(glm::length(hit.point - c.point), 0, 2e-3f) << hit.point.x << " " << hit.point.y << " " << hit.point.z;
  }
  RaycastHit hit;
  // The floor needs a travel of 9.5, so 9.4 falls short.
  EXPECT_FALSE(Physics::SphereCast({0, 10, 3}, 0.5f, down, hit, 9.4f));  // stops short
  // A radius of zero is no ray in disguise: like a negative one it finds nothing, although the
  // floor is straight below.
  EXPECT_FALSE(Physics::SphereCast({0, 10, 3}, 0, down, hit));
  EXPECT_FALSE(Physics::SphereCast({0, 10, 3}, -1, down, hit));
  // Layer 5 holds only the crate at x 5, which is out of the sphere's way.
  EXPECT_FALSE(Physics::SphereCast({0, 10, 3}, 0.5f, down, hit, kInf, 1 << 5));
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersByMaskAndTriggerMode) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name());
    return out;
  };
  using V = std::vector<std::string>;
  // With the default mode the global setting applies, which starts as true, so the trigger is
  // found.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2, 0}, 0.1f)), V{"Trigger"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2, 0}, 0.1f, Physics::AllLayers, QTI::Ignore)), V{});
  // A radius of 1.01 about y 1 reaches from -0.01 to 2.01 and so just touches the floor's top at 0
  // as well as the trigger. With 0.4 it spans 0.6 to 1.4 and fits between them. The lists are
  // compared in order, so the floor must come first.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.0f, 0}, 1.01f)), (V{"Floor", "Trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.0f, 0}, 0.4f)), V{});
  EXPECT_EQ(names(Physics::OverlapSphere({5, 0.5f, 0}, 0.1f, ~(1 << 5))), V{});
  EXPECT_EQ(names(Physics::OverlapSphere({5, 0.5f, 0}, 0.1f, 1 << 5)), V{"Crate"});
}

// Triangle geometry handed over by another component.
class QuadSource : public Behaviour, public ITriangleSource {
  FP_OBJECT(QuadSource, Behaviour)
public:
  // Both triangles share the winding, so the quad has one front, facing up, and one back. The
  // points are local; the object's transform places and scales them.
  void GetTriangles(std::vector<Vector3>& v, std::vector<uint32_t>& i) const override {
    v = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};  // clockwise seen from above
    i = {0, 1, 2, 0, 2, 3};
  }
};

TEST_F(QueryTest, MeshesAreHitOnTheFrontsOfTheirTrianglesOnly) {
  GameObject* quad = GameObject::Create("Quad");
  quad->AddComponent<QuadSource>();
  quad->transform()->SetPosition({20, 3, 0});
  quad->transform()->SetLocalScale({2, 1, 2});  // spans x 18 to 22
  // No SetTriangles call follows: the collider takes its triangles from the QuadSource on the same
  // object.
  quad->AddComponent<MeshCollider>();
  RaycastHit hit;
  // With a scale of 2 the quad covers 18 to 22 in x and -2 to 2 in z. Both 21.5 and 1.5 lie
  // outside the unscaled quad, so a hit proves that the scale is applied.
  ASSERT_TRUE(Physics::Raycast({21.5f, 10, 1.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(NameOf(hit), "Quad");
  EXPECT_NEAR(hit.distance, 7, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
  EXPECT_FALSE(Physics::Raycast({21.5f, 10, 2.5f}, {0, -1, 0}, hit));  // outside the scaled quad
  EXPECT_FALSE(Physics::Raycast({21.5f, 1, 1.5f}, {0, 1, 0}, hit));   // from behind
  ASSERT_TRUE(Physics::SphereCast({21, 10, 1}, 0.5f, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3, 2e-3f);
  EXPECT_FALSE(Physics::SphereCast({21, 1, 1}, 0.5f, {0, 1, 0}, hit, 5));  // from behind
  // The sphere's centre is 0.2 above the sheet, less than its radius of 0.25, so it touches; at
  // 0.3 it doesn't.
  EXPECT_EQ(Physics::OverlapSphere({21, 3.2f, 1}, 0.25f).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({21, 3.3f, 1}, 0.25f).size(), 0u);
  Bounds b = quad->GetComponent<MeshCollider>()->bounds();
  // A flat mesh has bounds without height: minimum and maximum share y 3.
  EXPECT_EQ(b.min(), Vector3(18, 3, -2));
  EXPECT_EQ(b.max(), Vector3(22, 3, 2));
}

TEST_F(QueryTest, MalformedMeshTrianglesAreRefused) {
  GameObject* go = GameObject::Create("Bad mesh");
  go->transform()->SetPosition({30, 0, 0});
  auto* mesh = go->AddComponent<MeshCollider>();
  // Three vertices allow the indices 0 to 2, so 3 is refused and named in the error.
  EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 3}));
  EXPECT_TRUE(world.log().Contains("MeshCollider on \"Bad mesh\": triangle index 3 is past the last vertex",
                                   LogSeverity::Error));
  // Two indices don't make a whole triangle, so the count is refused even though both point at
  // real vertices.
  EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1}));
  // A refused call leaves the collider without triangles, not with a part of them, and the ray
  // below finds nothing to hit.
  EXPECT_TRUE(mesh->triangles().empty());
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({30.2f, 5, 0.2f}, {0, -1, 0}, hit, 10));
}

TEST_F(QueryTest, ScaledAndRotatedBoxesAreHitWhereTheyAre) {
  GameObject* box = MakeBox("Beam", {0, 8, -40});
  box->transform()->SetLocalScale({4, 1, 1});
  box->transform()->SetEulerAngles({0, 90, 0});  // the long side now runs along z
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 8, -50}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Beam");
  // The beam is 4 long and now reaches from z -42 to -38, so from -50 its near end is 8 away.
  // Without the rotation it would be 9.5.
  EXPECT_NEAR(hit.distance, 8, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({-10, 8, -41.5f}, {1, 0, 0}, hit));
  // At z -41.5 the ray still meets the long side, whose face lies at x -0.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  Bounds b = box->GetComponent<BoxCollider>()->bounds();
  // The bounds are aligned with the world axes, so the quarter turn swaps the extents: 0.5 along x
  // and 2 along z.
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2, 1e-4f);

  // Turned 45 degrees the square's corner points at the ray; moved and rescaled at
  // run time, queries see the new shape at once.
  box->transform()->SetLocalScale({2, 2, 2});
  box->transform()->SetEulerAngles({0, 45, 0});
  box->transform()->SetPosition({0, 8, -30});
  ASSERT_TRUE(Physics::Raycast({-10, 8, -30}, {1, 0, 0}, hit));
  // A square of side 2 has half a diagonal of sqrt(2), about 1.414, so the corner is met after
  // about 8.586.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_FALSE(Physics::Raycast({-10, 8, -40}, {1, 0, 0}, hit, 20));  // nothing left at the old place
}

TEST_F(QueryTest, SpheresAndCapsulesScaleAsTheirShapesAllow) {
  GameObject* egg = MakeSphere("Egg", {0, 20, 0}, 0.5f);
  // A sphere can't stretch, so its radius takes the largest scale of the three axes: 0.5 * 3 =
  // 1.5.
  egg->transform()->SetLocalScale({1, 3, 1});  // stays a sphere: radius 1.5
  EXPECT_EQ(egg->GetComponent<SphereCollider>()->bounds().extents, Vector3(1.5f));
  GameObject* pipe = GameObject::Create("Pipe");
  pipe->transform()->SetPosition({0, 20, 10});
  auto* capsule = pipe->AddComponent<CapsuleCollider>();
  // Direction 2 lays the capsule along its local z axis, so the z scale acts on the height and the
  // larger of x and y on the radius.
  capsule->SetDirection(2);
  pipe->transform()->SetLocalScale({2, 1, 1});  // radius 0.5 * 2, height 2 * 1: a sphere of radius 1
  Bounds b = capsule->bounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1, 1e-5f);
  pipe->transform()->SetLocalScale({1, 1, 3});  // 6 long, radius 0.5
  // The quarter turn about y lays the capsule along world x, so half its length of 6 gives the
  // extent of 3 and the radius gives 0.5 in y.
  pipe->transform()->SetEulerAngles({0, 90, 0});
  b = capsule->bounds();
  EXPECT_NEAR(b.extents.x, 3, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-10, 20, 10}, {1, 0, 0}, hit));
  EXPECT_EQ(NameOf(hit), "Pipe");
  EXPECT_NEAR(hit.distance, 7, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({-2.9f, 30, 10}, {0, -1, 0}, hit));  // over the rounded end
  // The rounded end is centred at x -2.5, which is 0.4 from the ray. The surface there is
  // sqrt(0.25 - 0.16) = 0.3 above the axis, so the hit is at y 20.3; a flat end would give 20.5.
  EXPECT_NEAR(hit.point.y, 20 + std::sqrt(0.25f - 0.4f * 0.4f), 1e-4f);
  capsule->SetDirection(3);
  EXPECT_TRUE(world.log().Contains("CapsuleCollider on \"Pipe\": direction 3 is not 0 (X), 1 (Y) or 2 (Z)",
                                   LogSeverity::Error));
  // A refused direction leaves the last good one in place.
  EXPECT_EQ(capsule->direction(), 2);
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNotHitAndHaveEmptyBounds) {
  GameObject* crate = GameObject::Find("Crate");
  auto* box = crate->GetComponent<BoxCollider>();
  RaycastHit hit;
  Ray ray({5, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(Physics::Raycast(ray, hit, kInf, 1 << 5));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit, kInf, 1 << 5));
  // A disabled collider's bounds shrink to a point but keep their centre, so code that reads only
  // the centre still gets the right place.
  EXPECT_EQ(box->bounds().extents, Vector3(0));
  EXPECT_EQ(box->bounds().center, Vector3(5, 0.5f, 0));
  box->SetEnabled(true);
  // The component itself is enabled here; the inactive object alone must take it out of queries,
  // and activating it must put it back.
  crate->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit, kInf, 1 << 5));
  crate->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(ray, hit, kInf, 1 << 5));
  // A hit kept past its collider's life reads null.
  Object::DestroyImmediate(crate);
  // The hit outlives the crate but gives null instead of a dangling pointer, so a caller may keep
  // hits across frames if it checks for null.
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_FALSE(Physics::Raycast(ray, hit, kInf, 1 << 5));
}

TEST(PhysicsQueries, AContextWithoutCollidersFindsNothingAndInstallsNothing) {
  TestWorld world;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5).empty());
  // The setting can be read without a physics world and is true by default.
  EXPECT_TRUE(Physics::queriesHitTriggers());
  // Checked last on purpose: neither the queries nor the setting read above may have created a
  // world as a side effect.
  EXPECT_EQ(PhysicsWorld::CurrentOrNull(), nullptr);
}

TEST(PlaneMaths, RaycastReportsSignedEnterDistance) {
  struct Case {
    const char* what;
    Plane plane;
    Ray ray;
    bool hit;
    float enter;
  };
  // The camera is 10 up and the plane at 3, so the ray drops 7. Its direction {0, -1, 1} falls 1
  // for each sqrt(2) travelled, which gives about 9.9.
  const float diag = 7 * std::sqrt(2.0f);
  // The distance is given for misses too: negative when the plane lies behind the origin, 0 when
  // the ray is parallel or the plane has no normal. An origin on the plane also counts as a miss
  // with 0, so a 0 alone can't tell these cases apart.
  const Case cases[] = {
      {"straight down onto it", Plane({0, 1, 0}, Vector3(0)), Ray({0, 1, 0}, {0, -1, 0}), true, 1},
      {"from below, through its back", Plane({0, 1, 0}, Vector3(0)), Ray({0, -2, 0}, {0, 1, 0}), true, 2},
      {"plane behind the origin", Plane({0, 1, 0}, Vector3(0)), Ray({0, 1, 0}, {0, 1, 0}), false, -1},
      {"below and going away", Plane({0, 1, 0}, Vector3(0)), Ray({0, -2, 0}, {0, -1, 0}), false, -2},
      {"parallel", Plane({0, 1, 0}, Vector3(0)), Ray({0, 1, 0}, {1, 0, 0}), false, 0},
      {"parallel within the plane", Plane({0, 1, 0}, Vector3(0)), Ray({0, 0, 0}, {0, 0, 1}), false, 0},
      {"origin on the plane", Plane({0, 1, 0}, Vector3(0)), Ray({0, 0, 0}, {0, -1, 0}), false, 0},
      {"camera looking down at a raised floor", Plane({0, 1, 0}, Vector3(0, 3, 0)), Ray({0, 10, -10}, {0, -1, 1}),
       true, diag},
      {"unnormalised normal", Plane({0, 5, 0}, Vector3(0, 3, 0)), Ray({0, 10, -10}, {0, -1, 1}), true, diag},
      {"camera-facing plane", Plane({0, 0, -1}, Vector3(0, 0, 4)), Ray({1, 1, 0}, {0, 0, 1}), true, 4},
      {"degenerate plane", Plane({0, 0, 0}, Vector3(0)), Ray({0, 1, 0}, {0, -1, 0}), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An arbitrary value that no case expects, so a call that fails to write the distance on a
    // miss is caught.
    float enter = 123;
    EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
  }
}

TEST(PlaneMaths, DistancesSidesAndConstruction) {
  Plane p({0, 2, 0}, Vector3(0, 3, 0));
  EXPECT_EQ(p.normal, Vector3(0, 1, 0));
  // The normal is made unit length first, then the distance is minus the normal's dot product with
  // the given point: -(1 * 3). The distance to a point is that dot product plus this value, so y 5
  // gives 5 - 3 = 2 and y 1 gives -2.
  EXPECT_FLOAT_EQ(p.distance, -3);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({4, 5, 1}), 2);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({4, 1, 1}), -2);
  EXPECT_TRUE(p.GetSide({0, 4, 0}));
  EXPECT_FALSE(p.GetSide({0, 2, 0}));
  EXPECT_FALSE(p.SameSide({0, 4, 0}, {0, 2, 0}));
  // Moves the point back along the normal by its signed distance: y 5 - 2 = 3, with x and z
  // unchanged.
  EXPECT_EQ(p.ClosestPointOnPlane({4, 5, 1}), Vector3(4, 3, 1));
  EXPECT_EQ(p.flipped().normal, Vector3(0, -1, 0));
  // Flipping negates both the normal and the distance, so the plane stays in place and only the
  // sign of the sides changes: -5 + 3 = -2.
  EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({0, 5, 0}), -2);
  // Three points clockwise seen from above make a plane facing up.
  Plane q(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
  // The edges from the first point are (0, 0, 1) and (1, 0, 0); their cross product in that order
  // is (0, 1, 0). Swapping the last two points would turn the plane over.
  EXPECT_NEAR(q.normal.y, 1, 1e-6f);
  EXPECT_NEAR(q.distance, -1, 1e-6f);

  Ray r({1, 2, 3}, {0, 0, 5});
  // The ray keeps a unit direction, so GetPoint(2) moves 2 units along z, not 10.
  EXPECT_EQ(r.direction, Vector3(0, 0, 1));
  EXPECT_EQ(r.GetPoint(2), Vector3(1, 2, 5));
}

}  // namespace
