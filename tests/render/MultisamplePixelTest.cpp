// Anti-aliasing with real GL (offscreen Mesa): a white unlit cube turned on a
// black background, drawn by the renderer into a multisampled window and read
// back. With 4 samples per pixel the pixels its edges cross are partly covered
// and come out grey; with none every pixel is white or black.

#include "tests/render/GLTestContext.h"
#include "tests/render/RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

constexpr int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;

struct Counts {
  int white = 0, black = 0, grey = 0;
};

// Renders the cube in the window of that API and sample count; counts its pixels.
Counts RenderCube(bool es, int samples) {
  Counts counts;
  GLTestContext& gl = GLTestContext::Use(es, samples);
  EXPECT_TRUE(gl.ok()) << gl.error();
  if (!gl.ok()) return counts;
  EXPECT_EQ(gl.samples(), samples);
  RenderWorldFixture fx(CreateGLRenderBackend());
  fx.renderer().SetDrawsAtRenderStep(false);
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->SetPosition({0, 0, -5});
  Camera* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor({0, 0, 0, 1});
  Material* white = Material::Create("Unlit", "White");
  white->SetColor({1, 1, 1, 1});
  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->SetRotation(math::Euler(20, 35, 10));  // every edge slanted on screen
  cube->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveType::Cube, Vector3(2)});
  cube->AddComponent<MeshRenderer>()->SetSharedMaterial(white);

  fx.renderer().RenderFrame(kW, kH);
  Image img;
  EXPECT_TRUE(fx.renderer().ReadPixels(img));
  EXPECT_EQ(fx.world().log().ErrorCount(), 0);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Fog and rounding leave the cube's white a step or two short of 255.
      const int v = img.GetPixel(x, y).r;
      if (v > 240) ++counts.white;
      else if (v < 16) ++counts.black;
      else ++counts.grey;
    }
  Object::DestroyImmediate(white);
  return counts;
}

class MultisamplePixels : public ::testing::TestWithParam<bool> {};

TEST_P(MultisamplePixels, EdgesAreSmoothWithSamplesAndHardWithout) {
  const Counts hard = RenderCube(GetParam(), 0);
  const Counts smooth = RenderCube(GetParam(), 4);
  // The cube fills a good part of the frame in both.
  EXPECT_GT(hard.white, kW * kH / 20);
  EXPECT_NEAR(smooth.white + smooth.grey / 2, hard.white, hard.white / 20);
  EXPECT_EQ(hard.grey, 0);
  // Its outline runs some 1,500 pixels; most of them are crossed part way.
  EXPECT_GT(smooth.grey, 600);
}

INSTANTIATE_TEST_SUITE_P(GL, MultisamplePixels, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ES3" : "Core33"; });

}  // namespace
