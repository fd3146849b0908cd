// The area table and agent types: built-in defaults, the "Navigation Settings"
// resource (with "Doorway"), faults in that file, area costs steering paths, and a
// scene file using the components' content format.

#include "tests/navigation/NavTestSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavigationSettings.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

WorldOptions WithContent(const std::string& folder) {
  WorldOptions o;
  o.contentDir = NavTestDataDir() + "/" + folder;
  return o;
}

TEST(NavSettings, BuiltInTableWithoutAResource) {
  NavWorld nav;
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  EXPECT_EQ(NavMesh::GetAreaFromName("Doorway"), -1) << "the game's own areas come from its settings";
  EXPECT_EQ(NavMesh::GetAreaCost(2), 2.0f);
  EXPECT_EQ(NavMesh::GetSettingsCount(), 1);
  EXPECT_EQ(NavMesh::GetSettingsByID(0).agentRadius, 0.5f);
  EXPECT_EQ(NavMesh::GetSettingsByID(7).agentTypeID, -1);
  EXPECT_EQ(NavMesh::GetSettingsByIndex(3).agentTypeID, -1);

  // A table given in code replaces it for this context.
  auto* table = Asset::CreateInstance<NavigationSettings>();
  table->SetAreas({{"Walkable", 1}, {"Not Walkable", 1}, {"Jump", 2}, {"Doorway", 1.5f}});
  nav.service().UseSettings(table);
  EXPECT_EQ(NavMesh::GetAreaFromName("Doorway"), 3);
  EXPECT_EQ(NavMesh::GetAreaName(3), "Doorway");
  EXPECT_EQ(NavMesh::GetAreaCost(3), 1.5f);
  NavMesh::SetAreaCost(3, 0.5f);
  EXPECT_EQ(NavMesh::GetAreaCost(3), 1.0f) << "costs below 1 are refused";
  EXPECT_TRUE(nav.world().log().Contains("cost 0.5 of area 3 is below 1", LogSeverity::Error));
  Object::DestroyImmediate(table);
}

TEST(NavSettings, FaultsInTheSettingsFileAreReportedWithTheFileAndFixed) {
  NavWorld nav(WithContent("bad"));
  AssetDatabase::Install(nav.world().engine());
  EXPECT_EQ(NavMesh::GetAreaFromName("Doorway"), 3) << "the first of two areas with one name";
  const auto& log = nav.world().log();
#define FILE_NAME "Resources/Navigation Settings.json"
  EXPECT_TRUE(log.Contains(FILE_NAME ": /areas: 17 areas given, at most 16", LogSeverity::Error));
  EXPECT_TRUE(log.Contains(FILE_NAME ": /areas/2: cost 0.5 of \"Jump\" is below 1", LogSeverity::Error));
  EXPECT_TRUE(log.Contains(FILE_NAME ": /areas/4: the name \"Doorway\" is already area 3", LogSeverity::Error));
#undef FILE_NAME
  EXPECT_EQ(NavMesh::GetAreaCost(2), 1.0f);
  EXPECT_EQ(nav.service().areaCount(), 16);
  EXPECT_EQ(NavMesh::GetSettingsCount(), 1) << "agent type 0 is always there";
}

class NavContentTest : public ::testing::Test {
protected:
  NavContentTest() : nav(WithContent("content")) {
    AssetDatabase::Install(nav.world().engine());
  }
  NavWorld nav;
};

TEST_F(NavContentTest, SceneComponentsAndTheResourceTableBuildAndWalk) {
  ASSERT_TRUE(SceneManager::LoadScene("Islands"));
  nav.world().Step();
  ASSERT_EQ(nav.world().log().ErrorCount(), 0);
  const int doorway = NavMesh::GetAreaFromName("Doorway");
  EXPECT_EQ(doorway, 3);
  EXPECT_EQ(NavMesh::GetAreaFromName("Mud"), 4);
  EXPECT_EQ(NavMesh::GetAreaCost(4), 4.0f);
  NavMeshBuildSettings settings = NavMesh::GetSettingsByID(0);
  EXPECT_EQ(settings.agentRadius, 0.25f);
  EXPECT_EQ(settings.minRegionArea, 1.0f);
  NavMeshData* data = nav.Build(nullptr, settings);
  EXPECT_EQ(data->linkCount(), 1);
  nav.world().Step();  // the agent of the scene finds the mesh under it

  // A strip of mud (four times the cost of floor) lies across floor A with a way
  // round it at the south edge: the path takes the way round, unless mud is cheap.
  NavMeshPath path;
  auto goesRound = [](const NavMeshPath& p) {
    for (const Vector3& c : p.corners())
      if (c.z < -3.4f) return true;
    return false;
  };
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(goesRound(path));
  NavMesh::SetAreaCost(4, 1);
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_FALSE(goesRound(path));
  EXPECT_EQ(path.corners().size(), 2u);
  NavMesh::SetAreaCost(4, 4);

  // The hero of the scene crosses the door link: its custom data is the hero.
  NavMeshAgent* hero = FindObjectOfType<NavMeshAgent>();
  ASSERT_TRUE(hero);
  EXPECT_FALSE(hero->autoTraverseOffMeshLink());
  EXPECT_EQ(hero->baseOffset(), 0.5f);
  ASSERT_TRUE(hero->SetDestination({13, 0, 0}));
  ASSERT_TRUE(nav.StepUntil([&] { return hero->isOnOffMeshLink(); }));
  OffMeshLinkData link = hero->currentOffMeshLinkData();
  EXPECT_EQ(link.area, doorway);
  EXPECT_EQ(link.customData.get(), hero->gameObject());
  ASSERT_TRUE(link.owner);
  EXPECT_FLOAT_EQ(link.owner->width(), 0.25f);
  EXPECT_LT(glm::length(link.endPos - Vector3(9, 0, 0)), 1e-4f);
}

}  // namespace
