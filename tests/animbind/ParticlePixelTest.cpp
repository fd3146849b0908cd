// Particles drawn with real GL (offscreen Mesa, core 3.3 and ES 3.0): a burst of
// tinted particles shows the tint at every particle's position and nothing
// elsewhere; a particle's quad faces the camera at its size and shows its
// sprite's part of the atlas; its sorting order puts it over a nearer sprite.
// Writes the first picture to particles.png in the working folder.

#include "tests/animbind/ParticleScene.h"
#include "tests/render/GLTestContext.h"
#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animbind/RenderAnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace fp;
using namespace fp::test;

namespace {

constexpr int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;

Color32 To32(const Color& c) {
  auto b = [](float v) { return static_cast<uint8_t>(v * 255 + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), 255};
}
int Distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
std::string Str(Color32 c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

class ParticlePixels : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    GLTestContext& gl = GLTestContext::Use(GetParam());
    ASSERT_TRUE(gl.ok()) << gl.error();
    RegisterRenderAnimationBindings();
    world = std::make_unique<TestWorld>();
    render = world->engine().AddService(std::make_unique<RenderService>(CreateGLRenderBackend()));
    render->SetDrawsAtRenderStep(false);
    AnimationService::Install(world->engine());
    world->AddScene("Stage");
    ASSERT_TRUE(world->Start());
    scene.Create();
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
  ParticleScene scene;
};

TEST_P(ParticlePixels, BurstOfTintedCameraFacingQuads) {
  scene.single->Emit(1);
  world->Step(4);  // 0.1 s of flight: the burst spreads about 0.3 units from the origin
  ASSERT_EQ(scene.burst->particleCount(), 8);
  const Image img = Frame();
  ASSERT_EQ(world->log().ErrorCount(), 0);
  if (!GetParam()) {
    std::string error;
    EXPECT_TRUE(img.WritePng("particles.png", &error)) << error;
  }
  const Color32 tint = To32(ParticleScene::kTint), background = To32(ParticleScene::kBackground);

  std::vector<ParticleBillboard> boards;
  scene.burst->Billboards(boards);
  for (const ParticleBillboard& b : boards)
    EXPECT_LE(Distance(At(img, b.position), tint), 6) << "particle at " << b.position.x << "," << b.position.y << ","
                                                       << b.position.z << ": " << Str(At(img, b.position));
  // Away from every particle: the background.
  for (const Vector3& p : {Vector3(-2.5f, 0, 0), Vector3(0, 0, 2), Vector3(1.2f, 0, 0)})
    EXPECT_LE(Distance(At(img, p), background), 3) << p.x << "," << p.z << ": " << Str(At(img, p));

  // The single particle's quad lies in the view plane, 0.8 units square: inside
  // at 0.4 of its size from its centre along the camera's right and up, outside
  // at 0.6. A quad in the world's XY plane would look half as tall from up here;
  // the whole atlas instead of "Dot" would leave its right half clear.
  const Transform* eye = scene.camera->transform();
  const Vector3 c = ParticleScene::kSingleAt;
  const float size = 0.8f;
  for (const Vector3& axis : {eye->right(), eye->up(), -eye->right(), -eye->up()}) {
    EXPECT_LE(Distance(At(img, c + axis * (0.4f * size)), tint), 6)
        << "inside along " << axis.x << "," << axis.y << "," << axis.z << ": " << Str(At(img, c + axis * (0.4f * size)));
    EXPECT_LE(Distance(At(img, c + axis * (0.6f * size)), background), 3)
        << "outside along " << axis.x << "," << axis.y << "," << axis.z << ": " << Str(At(img, c + axis * (0.6f * size)));
  }
}

TEST_P(ParticlePixels, SortingOrderDrawsOverANearerSprite) {
  Texture2D* white = Texture2D::Create(4, 4);
  white->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  Sprite* square = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  square->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  // A white card one unit in front of the single particle, on the line to the camera.
  const Vector3 c = ParticleScene::kSingleAt;
  const Vector3 towardEye = glm::normalize(scene.camera->transform()->position() - c);
  GameObject* card = GameObject::Create("Card");
  card->transform()->SetPosition(c + towardEye);
  card->AddComponent<SpriteRenderer>()->SetSprite(square);
  scene.single->Emit(1);
  world->Step();
  EXPECT_LE(Distance(At(Frame(), c), To32(ParticleScene::kTint)), 6) << Str(At(Frame(), c));
  // At order -1 it draws first, and the card hides it.
  scene.single->m_SortingOrder = -1;
  EXPECT_LE(Distance(At(Frame(), c), Color32{255, 255, 255, 255}), 6) << Str(At(Frame(), c));
}

INSTANTIATE_TEST_SUITE_P(GL, ParticlePixels, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ES3" : "Core33"; });

}  // namespace
