// Renders the debug-draw level with real GL (offscreen Mesa, core 3.3 and ES 3.0)
// and reads the overlay's colours back where the scene puts the mesh, the links,
// the trigger and the floor's collider; the same frame without the overlay is the
// reference for blending and for what solid geometry must hide. Writes the picture
// to debugdraw.png in the working folder for people to look at.

#include "tests/debugdraw/DebugDrawScene.h"
#include "tests/render/GLTestContext.h"
#include "tests/support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/debugdraw/DebugDraw.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationService.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace fp;
using namespace fp::test;

namespace {

constexpr int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;

int Distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
std::string Str(Color32 c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }
// What alpha blending of `src` over `dst` gives.
Color32 Blend(Color32 src, Color32 dst) {
  auto mix = [&](int s, int d) { return static_cast<uint8_t>((s * src.a + d * (255 - src.a) + 127) / 255); };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

class DebugDrawPixels : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    GLTestContext& gl = GLTestContext::Use(GetParam());
    ASSERT_TRUE(gl.ok()) << gl.error();
    world = std::make_unique<TestWorld>();
    render = world->engine().AddService(std::make_unique<RenderService>(CreateGLRenderBackend()));
    render->SetDrawsAtRenderStep(false);
    NavigationService::Install(world->engine());
    world->AddScene("Level");
    ASSERT_TRUE(world->Start("Level"));
    scene.Create();
    scene.Build();
    world->Step();
    ASSERT_EQ(world->log().ErrorCount(), 0);
  }
  void TearDown() override { world.reset(); }

  Image Frame() {
    render->RenderFrame(kW, kH);
    Image img;
    EXPECT_TRUE(render->ReadPixels(img));
    return img;
  }
  Color32 At(const Image& img, const Vector3& p) {
    Vector3 s = scene.camera->WorldToScreenPoint(p);
    return img.GetPixel(static_cast<int>(s.x), img.height() - 1 - static_cast<int>(s.y));
  }

  std::unique_ptr<TestWorld> world;
  RenderService* render = nullptr;
  DebugDrawScene scene;
};

TEST_P(DebugDrawPixels, ShowsMeshLinksTriggerAndCollidersBehindSolidGeometry) {
  const Image plain = Frame();
  DebugDraw::Install(world->engine());
  const Image drawn = Frame();
  ASSERT_EQ(world->log().ErrorCount(), 0);
  if (!GetParam()) {
    std::string error;
    EXPECT_TRUE(drawn.WritePng("debugdraw.png", &error)) << error;
  }

  // The mesh: the middle of its largest triangle, away from every outline, shows
  // the walkable area's fill blended over the floor.
  NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
  ASSERT_FALSE(tri.indices.empty());
  Vector3 inside(0);
  float best = 0;
  for (size_t t = 0; t + 2 < tri.indices.size(); t += 3) {
    const Vector3 &a = tri.vertices[tri.indices[t]], &b = tri.vertices[tri.indices[t + 1]],
                  &c = tri.vertices[tri.indices[t + 2]];
    Vector3 mid = (a + b + c) / 3.0f;
    float area = glm::length(glm::cross(b - a, c - a));
    // Clear of the links (z = -2) and of the trigger (x, z within 1.6 of (0, 2)).
    bool clear = std::abs(mid.z + 2) > 0.8f && glm::length(Vector2(mid.x, mid.z - 2)) > 1.6f;
    if (clear && area > best) best = area, inside = mid;
  }
  ASSERT_GT(best, 0);
  Color32 fill = DebugDraw::AreaColor(0);
  fill.a = DebugDraw::kNavMeshFillAlpha;
  Color32 expected = Blend(fill, At(plain, inside));
  EXPECT_LE(Distance(At(drawn, inside), expected), 6)
      << "mesh at " << inside.x << "," << inside.z << ": " << Str(At(drawn, inside)) << " want " << Str(expected);

  // The links' middles: open green, closed red, opaque over the mesh.
  Color32 open = At(drawn, Vector3(-2.5f, 0, -2)), closed = At(drawn, Vector3(2, 0, -2));
  EXPECT_LE(Distance(open, DebugDraw::kLinkOpen), 6) << Str(open);
  EXPECT_LE(Distance(closed, DebugDraw::kLinkClosed), 6) << Str(closed);
  EXPECT_GT(Distance(open, closed), 200);

  // The trigger's wire where its circles cross the +X side; the floor collider's
  // near top edge.
  Color32 wire = At(drawn, Vector3(1, 1, 2));
  EXPECT_LE(Distance(wire, DebugDraw::kTrigger), 6) << Str(wire);
  Color32 edge = At(drawn, Vector3(-2, 0, -4));
  EXPECT_LE(Distance(edge, DebugDraw::kSolidCollider), 6) << Str(edge);
  EXPECT_GT(Distance(DebugDraw::kTrigger, DebugDraw::kSolidCollider), 200);

  // The block stands on the closed link's last metre: the depth test hides it there.
  const Vector3 underBlock(3.5f, 0, -2);
  EXPECT_LE(Distance(At(drawn, underBlock), At(plain, underBlock)), 3) << Str(At(drawn, underBlock));

  // Enabling the closed link turns it green in the next frame.
  scene.closedLink->SetEnabled(true);
  EXPECT_LE(Distance(At(Frame(), Vector3(2, 0, -2)), DebugDraw::kLinkOpen), 6);
}

INSTANTIATE_TEST_SUITE_P(GL, DebugDrawPixels, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ES3" : "Core33"; });

}  // namespace
