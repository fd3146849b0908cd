/*
 * Lays out a small fixed level and bakes a navigation mesh over it. Create spawns the objects,
 * partly through two local helpers, and keeps pointers to the ones a test needs to reach. Build
 * then collects the tagged navigation sources and bakes them, so Create has to come first: the
 * floor it makes is the level's one tagged source.
 */
#include "tests/debugdraw/DebugDrawScene.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace fp::test {

namespace {

GameObject* Cube(const char* name, const Vector3& centre, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(centre);
  go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveType::Cube, size});
  go->AddComponent<MeshRenderer>();
  return go;
}

NavMeshLink* Link(const char* name, const Vector3& start, const Vector3& end, bool bidirectional) {
  GameObject* go = GameObject::Create(name);
  NavMeshLink* link = go->AddComponent<NavMeshLink>();
  link->SetStartPoint(start);
  link->SetEndPoint(end);
  link->SetWidth(0.4f);
  link->SetBidirectional(bidirectional);
  // Called after the setters so that it sees the final points, width and direction.
  link->UpdateLink();
  return link;
}

}  // namespace

void DebugDrawScene::Create() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // LookRotation takes a direction, not a target: (0, 0, 1) minus the position gives (0, -14, 10),
  // down and forward.
  cam->transform()->SetPositionAndRotation({0, 14, -9}, math::LookRotation(Vector3(0, 0, 1) - Vector3(0, 14, -9)));
  camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(50);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(math::Euler(50, 30, 0));
  sun->AddComponent<Light>();

  // A height of 1 centred at y = -0.5 puts the top at 0, level with the links' end points. The
  // picture, the collider and the navigation box each hold their own copy of the size, so change
  // all three together.
  floor = Cube("Floor", {0, -0.5f, 0}, {12, 1, 8});
  floor->AddComponent<BoxCollider>()->SetSize({12, 1, 8});
  floor->AddComponent<NavBox>()->SetSize({12, 1, 8});
  floor->AddComponent<NavMeshSourceTag>();

  GameObject* ball = GameObject::Create("Trigger");
  ball->transform()->SetPosition({0, 1, 2});
  trigger = ball->AddComponent<SphereCollider>();
  trigger->SetRadius(1);
  trigger->SetIsTrigger(true);

  openLink = Link("Open Link", {-4, 0, -2}, {-1, 0, -2}, true);
  closedLink = Link("Closed Link", {1, 0, -2}, {4, 0, -2}, false);
  closedLink->SetEnabled(false);

  // Half of the height 1.5 is 0.75, so the block rests on the floor; it covers x from 3 to 4.
  block = Cube("Block", {3.5f, 0.75f, -2}, {1, 1.5f, 1});
}

void DebugDrawScene::Build() {
  NavMeshData* data = NavMeshData::Create();
  NavMesh::AddNavMeshData(data);
  std::vector<NavMeshBuildSource> sources;
  NavMeshSourceTag::Collect(sources);
  // The bounds reach past the 12 x 8 floor on every side, so its edges are baked too.
  NavMeshBuilder::UpdateNavMeshData(data, NavMesh::GetSettingsByID(0), sources, Bounds(Vector3(0), Vector3(14, 4, 10)));
}

}  // namespace fp::test
