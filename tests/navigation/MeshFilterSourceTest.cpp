// A renderer's mesh filter as level geometry: its triangles feed the navigation
// build when the object carries a source tag, and a mesh collider beside it.

#include "tests/navigation/NavTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

// Floor A (top y = 0, z up to 5), a ramp rising 1 m over z 5..9, a terrace on top.
GameObject* Ramp(bool tagged) {
  GameObject* go = GameObject::Create("Ramp");
  go->transform()->SetPosition({0, 0.5f, 7});
  go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveType::Wedge, {2, 1, 4}});
  if (tagged) go->AddComponent<NavMeshSourceTag>();
  return go;
}

const Bounds kRampRegion{Vector3(0, 1, 4), Vector3(14, 6, 24)};

TEST(NavMeshFilterSource, ARampMeshJoinsTheFloorToTheTerraceOnlyWhenTagged) {
  for (bool tagged : {true, false}) {
    NavWorld w;
    w.FloorA();
    w.Box("Terrace", {0, 0.9f, 11}, {4, 0.2f, 4});
    Ramp(tagged);
    w.Build(nullptr, {}, kRampRegion);
    NavMeshPath path;
    NavMesh::CalculatePath({0, 0, 0}, {0, 1, 11}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status(), tagged ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial)
        << "tagged " << tagged;
  }
}

TEST(NavMeshFilterSource, AMeshColliderTakesTheFiltersTriangles) {
  NavWorld w;
  GameObject* ramp = Ramp(false);
  ramp->AddComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 7), Vector3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);  // halfway up the slope
  EXPECT_GT(hit.normal.y, 0.9f);
  EXPECT_LT(hit.normal.z, 0.0f);          // the slope faces back down towards -Z
}

}  // namespace
}  // namespace fp::test
