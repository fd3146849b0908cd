#pragma once
// The fixture of the menus' real-GL pixel tests (offscreen Mesa through the
// render tests' context): the game's content, the GL renderer drawing on demand,
// UI events and animation, and one scene with a white-backed camera. Frames are
// read back as images; UI objects are found on them by their rects.

#include "tests/render/GLTestContext.h"

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace fp::game::test {

class MenuPixelTest : public ::testing::Test {
protected:
  explicit MenuPixelTest(std::string scene = "Menus") : scene_(std::move(scene)) {}

  static int Diff(fp::Color32 a, fp::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  static fp::Color32 Of(float r, float g, float b) {
    return {uint8_t(r * 255 + 0.5f), uint8_t(g * 255 + 0.5f), uint8_t(b * 255 + 0.5f), 255};
  }
  static fp::test::WorldOptions Options() {
    RegisterGameTypes();
    fp::test::WorldOptions o;
    o.contentDir = FLAGPEAK_CONTENT_DIR;
    return o;
  }

  void SetUp() override {
    fp::test::GLTestContext& gl = fp::test::GLTestContext::Use(false);
    ASSERT_TRUE(gl.ok()) << gl.error();
    render = world.engine().AddService(std::make_unique<fp::RenderService>(fp::CreateGLRenderBackend()));
    render->SetDrawsAtRenderStep(false);
    fp::AssetDatabase::Install(world.engine());
    fp::AnimationService::Install(world.engine());
    fp::EventSystem::Install(world.engine());
    world.AddScene(scene_, [](fp::Scene) {
      auto* cam = fp::GameObject::Create("Camera")->AddComponent<fp::Camera>();
      cam->SetBackgroundColor({1, 1, 1, 1});
    });
    ASSERT_TRUE(world.Start(scene_));
  }

  // One frame at w x h, read back; written as <png>_<w>x<h>.png for people to
  // look at when `png` is given.
  fp::Image Frame(int w, int h, const std::string& png = {}) {
    fp::RenderWorld::Current().SetScreenSize(w, h);
    world.Step();
    render->RenderFrame(w, h);
    fp::Image img;
    EXPECT_TRUE(render->ReadPixels(img));
    if (!png.empty()) {
      std::string error;
      EXPECT_TRUE(img.WritePng(png + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png", &error)) << error;
    }
    return img;
  }
  // Pixel at (fx, fy) in 0..1 of a UI object's rect.
  static fp::Color32 Pixel(const fp::Image& img, const fp::GameObject* o, float fx, float fy) {
    auto k = o->GetComponent<fp::RectTransform>()->GetWorldCorners();
    const float x = k[0].x + (k[2].x - k[0].x) * fx, y = k[0].y + (k[2].y - k[0].y) * fy;
    return img.GetPixel(int(x), img.height() - 1 - int(y));
  }
  static fp::Color32 Pixel(const fp::Image& img, const fp::Component* c, float fx, float fy) {
    return Pixel(img, c->gameObject(), fx, fy);
  }
  // Pixels of an object's rect that differ clearly from `ground`.
  static int Ink(const fp::Image& img, const fp::GameObject* o, fp::Color32 ground) {
    auto k = o->GetComponent<fp::RectTransform>()->GetWorldCorners();
    int n = 0;
    for (int y = int(k[0].y) + 1; y < int(k[2].y) - 1; ++y)
      for (int x = int(k[0].x) + 1; x < int(k[2].x) - 1; ++x)
        if (Diff(img.GetPixel(x, img.height() - 1 - y), ground) > 150) ++n;
    return n;
  }
  static int Ink(const fp::Image& img, const fp::Component* c, fp::Color32 ground) {
    return Ink(img, c->gameObject(), ground);
  }

  fp::test::TestWorld world{Options()};
  fp::RenderService* render = nullptr;

private:
  std::string scene_;
};

}  // namespace fp::game::test
