// NavMeshLink::GetBakedEnds: where a link's ends landed on the floor, for debug views.

#include "tests/navigation/NavTestSupport.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

TEST(NavLinkBakedEnds, SnappedOntoTheFloorOnlyWhileARegisteredMeshHoldsTheLink) {
  NavWorld nav;
  nav.FloorA();
  nav.IslandB();
  // Authored a little above the floors: the baked ends sit on them.
  NavMeshLink* link = nav.Link({4, 0.3f, 0}, {9, 0.3f, 0}, 0);
  NavMeshLink* nowhere = nav.Link({4, 0, 3}, {30, 0, 3}, 0);  // ends past island B
  Vector3 start, end;
  EXPECT_FALSE(link->GetBakedEnds(start, end)) << "nothing built yet";

  NavMeshData* data = NavMeshData::Create();
  NavMeshDataInstance instance = NavMesh::AddNavMeshData(data);
  nav.Build(data);
  ASSERT_TRUE(link->GetBakedEnds(start, end));
  EXPECT_NEAR(start.x, 4, 0.05f);
  EXPECT_NEAR(end.x, 9, 0.05f);
  EXPECT_NEAR(start.y, 0, 0.1f);
  EXPECT_NEAR(end.y, 0, 0.1f);
  EXPECT_FALSE(nowhere->GetBakedEnds(start, end)) << "an end out of reach leaves the link out";

  // A closed link is still baked (it only stops passing); a removed registration holds nothing.
  link->SetEnabled(false);
  EXPECT_TRUE(link->GetBakedEnds(start, end));
  instance.Remove();
  EXPECT_FALSE(link->GetBakedEnds(start, end));
}
