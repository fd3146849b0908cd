/*
 * Sets up the world the navigation tests run in: the constructor installs the navigation service
 * and starts an empty scene, then tests add boxes, links and agents and call Build. Boxes reach
 * the mesh when a build collects their source tags, so one added later needs another build.
 */
#include "tests/navigation/NavTestSupport.h"

#include "engine/navigation/NavBox.h"

#include <cstdlib>

namespace fp::test {

std::string NavTestDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(d ? d : "tests/data") + "/navigation";
}

NavWorld::NavWorld(WorldOptions options) : world_(std::move(options)) {
  service_ = &NavigationService::Install(world_.engine());
  world_.AddScene("Level");
  world_.Start("Level");
}

GameObject* NavWorld::Box(const std::string& name, const Vector3& center, const Vector3& size, int area) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(center);
  go->AddComponent<NavBox>()->SetSize(size);
  go->AddComponent<NavMeshSourceTag>()->SetArea(area);
  return go;
}

NavMeshLink* NavWorld::Link(const Vector3& start, const Vector3& end, int area) {
  GameObject* go = GameObject::Create("Link");
  NavMeshLink* link = go->AddComponent<NavMeshLink>();
  link->SetStartPoint(start);
  link->SetEndPoint(end);
  link->SetArea(area);
  link->SetWidth(0.25f);
  link->UpdateLink();
  return link;
}

NavMeshAgent* NavWorld::Agent(const Vector3& onFloor, float baseOffset) {
  GameObject* go = GameObject::Create("Agent");
  // Kept inactive during setup, so that activation, which places the agent, sees the final
  // position and base offset. A floor point at y = 0 with offset 0.5 puts the object at y = 0.5.
  go->SetActive(false);
  go->transform()->SetPosition(onFloor + Vector3(0, baseOffset, 0));
  NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
  a->SetBaseOffset(baseOffset);
  go->SetActive(true);
  return a;
}

NavMeshData* NavWorld::Build(NavMeshData* data, const NavMeshBuildSettings& settings, const Bounds& region) {
  // Only data created here is registered; data passed in is built as it is, and registering it is
  // up to the caller.
  if (!data) {
    data = NavMeshData::Create();
    NavMesh::AddNavMeshData(data);
  }
  std::vector<NavMeshBuildSource> sources;
  NavMeshSourceTag::Collect(sources);
  NavMeshBuilder::UpdateNavMeshData(data, settings, sources, region);
  return data;
}

}  // namespace fp::test
