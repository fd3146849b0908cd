// Renders the gallery with real GL (offscreen Mesa) and checks pixels at places
// computed from the scene: cube centre, sprite over the cube, fog, stencil mask.
// Writes the picture to gallery.png in the working folder for people to look at.

#include "tests/render/GLTestContext.h"
#include "tests/render/RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace fp;
using namespace fp::test;

namespace {

constexpr int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;

struct Rgb {
  int r, g, b;
};
Rgb ToRgb(Color32 c) { return {c.r, c.g, c.b}; }
int Brightness(Color32 c) { return c.r + c.g + c.b; }
int Distance(Color32 a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class GalleryPixels : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    GLTestContext& gl = GLTestContext::Use(GetParam());
    ASSERT_TRUE(gl.ok()) << gl.error();
    fx = std::make_unique<RenderWorldFixture>(CreateGLRenderBackend());
    fx->renderer().SetDrawsAtRenderStep(false);
    ASSERT_TRUE(fx->world().Start("Gallery"));
    EXPECT_EQ(fx->world().log().ErrorCount(), 0);
    camera = Camera::main();
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override { fx.reset(); }
  Image Frame() {
    fx->world().Step();
    fx->renderer().RenderFrame(kW, kH);
    Image img;
    EXPECT_TRUE(fx->renderer().ReadPixels(img));
    return img;
  }
  Color32 At(const Image& img, const Vector3& world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return ScreenPixel(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  GameObject* Object(const char* name) {
    GameObject* go = fx->Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }

  std::unique_ptr<RenderWorldFixture> fx;
  Camera* camera = nullptr;
};

TEST_P(GalleryPixels, ShowsCubeSpritesFogAndStencil) {
  Image img = Frame();
  ASSERT_EQ(img.width(), kW);
  ASSERT_EQ(fx->world().log().ErrorCount(), 0);
  if (!GetParam()) {
    std::string error;
    EXPECT_TRUE(img.WritePng("gallery.png", &error)) << error;
  }

  // The red cube's front face: red, lit, not fogged.
  Color32 cube = At(img, Object("Red Cube")->transform()->position() + Vector3(0, 0, -0.5f));
  EXPECT_GT(cube.r, 150);
  EXPECT_LT(cube.g, 110);
  EXPECT_LT(cube.b, 110);

  // The friend stands in front of the cube: her jacket covers it (and the cube
  // shows there again without her).
  Vector3 jacket = Object("Friend")->transform()->position() + Vector3(0, 0.55f, 0);
  Color32 covered = At(img, jacket);
  EXPECT_LT(Distance(covered, {104, 196, 182}), 90) << int(covered.r) << "," << int(covered.g) << "," << int(covered.b);
  Object("Friend")->SetActive(false);
  Color32 uncovered = At(Frame(), jacket);
  EXPECT_GT(uncovered.r, 150);
  EXPECT_LT(uncovered.g, 110);
  Object("Friend")->SetActive(true);

  // Fog: the same pillar far away is lighter, nearer the fog colour.
  Color32 nearP = At(img, Object("Near Pillar")->transform()->position() + Vector3(0, 0.3f, -0.4f));
  Color32 farP = At(img, Object("Far Pillar")->transform()->position() + Vector3(0, 0.3f, -0.4f));
  EXPECT_GT(Brightness(farP), Brightness(nearP) + 30) << int(nearP.r) << "," << int(nearP.g) << "," << int(nearP.b) << " far " << int(farP.r) << "," << int(farP.g) << "," << int(farP.b);
  EXPECT_LT(Distance(farP, {219, 232, 245}), Distance(nearP, {219, 232, 245}));

  // Sorting: the farther sprite with the higher order draws over the nearer one.
  Vector3 overlap = (Object("Sort Back")->transform()->position() + Object("Sort Front")->transform()->position()) * 0.5f;
  Color32 sorted = At(img, overlap + Vector3(0, 0.55f, 0));
  EXPECT_LT(Distance(sorted, {240, 128, 118}), 90) << int(sorted.r) << "," << int(sorted.g) << "," << int(sorted.b);
}

TEST_P(GalleryPixels, StencilMaskShowsTheSurfaceOnlyInside) {
  Vector3 mask = Object("Door Mask")->transform()->position();
  const Rgb pink{255, 140, 199};
  auto inside = [&](const Image& img) { return At(img, mask); };
  // Inside the surface's quad but outside the mask (the surface is 3.4 wide, the mask 1.4).
  auto outside = [&](const Image& img) { return At(img, mask + Vector3(1.3f, 0.2f, 0.3f)); };

  Image img = Frame();
  EXPECT_LT(Distance(inside(img), pink), 60);
  EXPECT_GT(Distance(outside(img), pink), 100);

  // The door's way: both renderers get one "_Stencil" override and still pair up...
  MaterialPropertyBlock block;
  block.SetFloat("_Stencil", 9);
  Object("Door Mask")->GetComponent<Renderer>()->SetPropertyBlock(block);
  Object("Door Surface")->GetComponent<Renderer>()->SetPropertyBlock(block);
  EXPECT_LT(Distance(inside(Frame()), pink), 60);
  // ...while a surface whose reference differs from its mask's shows nowhere.
  Object("Door Surface")->GetComponent<Renderer>()->SetPropertyBlock(MaterialPropertyBlock());
  img = Frame();
  EXPECT_GT(Distance(inside(img), pink), 100);
  EXPECT_GT(Distance(outside(img), pink), 100);
}

TEST_P(GalleryPixels, OverlayDrawsOnTopAndRenderTexturesReadBack) {
  int handle = fx->renderer().AddOverlayPass([](OverlayBatch& batch, int, int) {
    batch.AddQuad({10, 10, 40, 20}, {20, 30, 200, 255});
    batch.PushClip({100, 10, 10, 10});
    batch.AddQuad({90, 0, 40, 40}, {250, 250, 20, 255});  // only its clipped part shows
    batch.PopClip();
  });
  Image img = Frame();
  EXPECT_EQ(ToRgb(ScreenPixel(img, 20, 20)).b, 200);
  EXPECT_EQ(ToRgb(ScreenPixel(img, 105, 15)).r, 250);
  EXPECT_NE(ToRgb(ScreenPixel(img, 95, 15)).r, 250);
  fx->renderer().RemoveOverlayPass(handle);

  // A second camera drawing into a render texture: same gallery, read back.
  RenderTexture* rt = RenderTexture::Create(320, 180);
  GameObject* go = GameObject::Create("RT Camera");
  go->transform()->SetPositionAndRotation(camera->transform()->position(), camera->transform()->rotation());
  Camera* c = go->AddComponent<Camera>();
  c->SetFieldOfView(camera->fieldOfView());
  c->SetTargetTexture(rt);
  c->SetBackgroundColor({0, 0, 0, 1});
  Frame();
  Image small;
  ASSERT_TRUE(fx->renderer().ReadPixels(small, rt));
  ASSERT_EQ(small.width(), 320);
  Vector3 s = c->WorldToScreenPoint(Object("Red Cube")->transform()->position() + Vector3(0, 0, -0.5f));
  Color32 p = ScreenPixel(small, int(s.x), int(s.y));
  EXPECT_GT(p.r, 150);
  EXPECT_LT(p.g, 110);
  Object::Destroy(go);
  Object::Destroy(rt);
}

INSTANTIATE_TEST_SUITE_P(GL, GalleryPixels, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ES3" : "Core33"; });

}  // namespace
