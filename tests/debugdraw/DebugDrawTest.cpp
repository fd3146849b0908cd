// What the overlay puts in the renderer's debug batch (null renderer): wireframes
// on the colliders' world shapes, the mesh, and the links' state, direction and
// whether the floor reached them.

#include "tests/support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDrawBatch.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

bool Same(Color32 a, Color32 b) { return a == b; }

float SegmentDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float t = glm::clamp(glm::dot(p - a, ab) / glm::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

class DebugDrawContent : public ::testing::Test {
protected:
  void SetUp() override {
    render = world.engine().AddService(std::make_unique<RenderService>(std::make_unique<NullRenderBackend>()));
    NavigationService::Install(world.engine());
    DebugDraw::Install(world.engine());
    world.AddScene("Level");
    ASSERT_TRUE(world.Start("Level"));
  }
  const DebugDrawBatch& Frame() {
    world.Step();
    return render->lastPlan().debug;
  }
  std::vector<DebugLine> Lines(Color32 color) {
    std::vector<DebugLine> out;
    for (const DebugLine& l : Frame().lines())
      if (Same(l.color, color)) out.push_back(l);
    return out;
  }
  int Triangles(Color32 color) {
    int n = 0;
    const auto& t = Frame().triangles();
    for (size_t i = 0; i < t.size(); i += 3) n += Same(t[i].color, color);
    return n;
  }

  TestWorld world;
  RenderService* render = nullptr;
};

TEST_F(DebugDrawContent, ColliderWireframesLieOnTheShapesAtTheirWorldPose) {
  // A box, moved, turned and scaled: its 12 edges join its 8 world corners.
  GameObject* boxGo = GameObject::Create("Box");
  boxGo->transform()->SetPositionAndRotation({2, 1, 3}, math::Euler(0, 30, 10));
  boxGo->transform()->SetLocalScale({2, 1, 1});
  BoxCollider* box = boxGo->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 3});
  box->SetCenter({0, 0.5f, 0});
  std::vector<Vector3> corners;
  for (int i = 0; i < 8; ++i)
    corners.push_back(boxGo->transform()->TransformPoint(
        Vector3(i & 1 ? 0.5f : -0.5f, 0.5f + (i & 2 ? 1 : -1), i & 4 ? 1.5f : -1.5f)));
  std::vector<DebugLine> lines = Lines(DebugDraw::kSolidCollider);
  ASSERT_EQ(lines.size(), 12u);
  std::vector<int> ends(8, 0);
  for (const DebugLine& l : lines)
    for (const Vector3& p : {l.a, l.b})
      for (int i = 0; i < 8; ++i) ends[i] += glm::distance(p, corners[i]) < 1e-4f;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ends[i], 3) << "corner " << i;

  // Out of the world (disabled), out of the picture; the physics world decides.
  box->SetEnabled(false);
  EXPECT_TRUE(Lines(DebugDraw::kSolidCollider).empty());
  boxGo->SetActive(false);

  // A capsule along X under a scaled parent: every point of its wire is on its surface.
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* capGo = GameObject::Create("Capsule");
  capGo->transform()->SetParent(parent->transform(), false);
  capGo->transform()->SetLocalPosition({1, 0, 0});
  capGo->transform()->SetLocalRotation(math::Euler(0, 0, 45));
  CapsuleCollider* capsule = capGo->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.25f);
  capsule->SetHeight(2);
  capsule->SetDirection(0);
  ColliderGeometry g;
  ASSERT_TRUE(capsule->GetGeometry(g));
  lines = Lines(DebugDraw::kSolidCollider);
  ASSERT_GT(lines.size(), 20u);
  const Vector3 top = g.CapsuleAxisPoint(1), bottom = g.CapsuleAxisPoint(-1);
  EXPECT_NEAR(g.radius, 0.5f, 1e-5f);
  for (const DebugLine& l : lines)
    for (const Vector3& p : {l.a, l.b}) ASSERT_NEAR(SegmentDistance(p, bottom, top), g.radius, 1e-4f);
  parent->SetActive(false);

  // A mesh: each edge once (a quad of two triangles has five), at the world vertices.
  GameObject* meshGo = GameObject::Create("Ramp");
  meshGo->transform()->SetPositionAndRotation({-3, 0, 0}, math::Euler(0, 90, 0));
  meshGo->transform()->SetLocalScale({1, 2, 3});
  std::vector<Vector3> verts{{-1, 0, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 0, -1}};
  ASSERT_TRUE(meshGo->AddComponent<MeshCollider>()->SetTriangles(verts, {0, 1, 2, 0, 2, 3}));
  lines = Lines(DebugDraw::kSolidCollider);
  ASSERT_EQ(lines.size(), 5u);
  for (const DebugLine& l : lines)
    for (const Vector3& p : {l.a, l.b}) {
      float nearest = 1e9f;
      for (const Vector3& v : verts) nearest = std::min(nearest, glm::distance(p, meshGo->transform()->TransformPoint(v)));
      EXPECT_LT(nearest, 1e-4f);
    }
  meshGo->SetActive(false);

  // A trigger sphere, in the trigger colour only, its great circles and the outline
  // the main camera sees all on the sphere.
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 5, -10});
  cam->AddComponent<Camera>();
  GameObject* ballGo = GameObject::Create("Ball");
  ballGo->transform()->SetPosition({0, 1, 2});
  ballGo->transform()->SetLocalScale({1.5f, 1, 1});
  SphereCollider* ball = ballGo->AddComponent<SphereCollider>();
  ball->SetRadius(1);
  ball->SetIsTrigger(true);
  EXPECT_TRUE(Lines(DebugDraw::kSolidCollider).empty());
  lines = Lines(DebugDraw::kTrigger);
  const size_t withOutline = lines.size();
  for (const DebugLine& l : lines)
    for (const Vector3& p : {l.a, l.b}) ASSERT_NEAR(glm::distance(p, Vector3(0, 1, 2)), 1.5f, 1e-4f);
  cam->SetActive(false);
  EXPECT_LT(Lines(DebugDraw::kTrigger).size(), withOutline) << "the outline follows the main camera";
}

TEST_F(DebugDrawContent, LinksShowTheirStateTheirDirectionAndWhetherTheFloorReachedThem) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.1f, 0});
  floor->AddComponent<NavBox>()->SetSize({10, 0.2f, 10});
  floor->AddComponent<NavMeshSourceTag>();
  GameObject* linkGo = GameObject::Create("Link");
  NavMeshLink* link = linkGo->AddComponent<NavMeshLink>();
  link->SetStartPoint({-3, 0.3f, 0});
  link->SetEndPoint({3, 0.3f, 0});
  link->UpdateLink();

  // No mesh yet: dashes of a quarter metre, and an arrow head at each end.
  std::vector<DebugLine> lines = Lines(DebugDraw::kLinkOpen);
  EXPECT_GT(lines.size(), 10u);
  for (const DebugLine& l : lines) EXPECT_LE(glm::distance(l.a, l.b), 0.25f + 1e-4f);
  EXPECT_EQ(Triangles(DebugDraw::kLinkOpen), 2);

  NavMeshData* data = NavMeshData::Create();
  NavMesh::AddNavMeshData(data);
  std::vector<NavMeshBuildSource> sources;
  NavMeshSourceTag::Collect(sources);
  NavMeshBuilder::UpdateNavMeshData(data, NavMesh::GetSettingsByID(0), sources, Bounds(Vector3(0), Vector3(12, 4, 12)));

  // Baked: one line end to end, and a tick from each end down to where it was snapped.
  lines = Lines(DebugDraw::kLinkOpen);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].a, Vector3(-3, 0.3f, 0));
  EXPECT_EQ(lines[0].b, Vector3(3, 0.3f, 0));
  EXPECT_EQ(lines[1].a, lines[0].a);
  EXPECT_NEAR(lines[1].b.y, 0, 0.1f);
  // The mesh under it: every triangle filled in the walkable area's colour.
  Color32 fill = DebugDraw::AreaColor(0);
  fill.a = DebugDraw::kNavMeshFillAlpha;
  EXPECT_EQ(static_cast<size_t>(Triangles(fill)), NavMesh::CalculateTriangulation().indices.size() / 3);
  EXPECT_GT(Triangles(fill), 0);

  // One-way: one arrow head, at the end. A width: a translucent band.
  link->SetBidirectional(false);
  link->SetWidth(0.5f);
  link->UpdateLink();
  const DebugDrawBatch& batch = Frame();
  std::vector<Vector3> heads;
  int band = 0;
  for (size_t i = 0; i < batch.triangles().size(); i += 3) {
    Color32 c = batch.triangles()[i].color;
    if (Same(c, DebugDraw::kLinkOpen)) heads.push_back(batch.triangles()[i].position);
    Color32 b = DebugDraw::kLinkOpen;
    b.a = DebugDraw::kLinkBandAlpha;
    band += Same(c, b);
  }
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0], Vector3(3, 0.3f, 0)) << "the tip is at the end";
  EXPECT_EQ(band, 2);

  // Closed: disabled, or its object inactive (still drawn, so the designer sees it).
  link->SetEnabled(false);
  EXPECT_TRUE(Lines(DebugDraw::kLinkOpen).empty());
  EXPECT_EQ(Lines(DebugDraw::kLinkClosed).size(), 1u + 2u + 4u);  // line, ticks, band outline
  link->SetEnabled(true);
  linkGo->SetActive(false);
  EXPECT_TRUE(Lines(DebugDraw::kLinkOpen).empty());
  EXPECT_FALSE(Lines(DebugDraw::kLinkClosed).empty());
  linkGo->SetActive(true);

  // An end out of the floor's reach: left out of the mesh, so dashed again.
  link->SetEndPoint({3, 0.3f, 30});
  link->UpdateLink();
  lines = Lines(DebugDraw::kLinkOpen);
  EXPECT_GT(lines.size(), 10u);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
