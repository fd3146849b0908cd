// The shipped pause menu and options page drawn with real GL (offscreen Mesa):
// the panels' paper shows where the layout puts it, the labels leave ink, the
// volume sliders show their fill up to the handle and the chosen language's
// toggle its coloured face (Portuguese on the portrait screen). The test window is 1280x720, so the portrait screen
// is 405x720 (the phone and desktop sizes are checked in MenuTemplatesTest).
// Writes pause_<w>x<h>.png and options_<w>x<h>.png for people to see.

#include "tests/render/GLTestContext.h"

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GameTypes.h"
#include "game/flow/OptionsPage.h"
#include "game/flow/OptionsScript.h"
#include "game/flow/PauseMenu.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fp::game::test {
namespace {

int Diff(fp::Color32 a, fp::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
fp::Color32 Of(float r, float g, float b) {
  return {uint8_t(r * 255 + 0.5f), uint8_t(g * 255 + 0.5f), uint8_t(b * 255 + 0.5f), 255};
}

class MenuPixels : public ::testing::Test {
protected:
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
    world.AddScene("L01", [](fp::Scene) {
      auto* cam = fp::GameObject::Create("Camera")->AddComponent<fp::Camera>();
      cam->SetBackgroundColor({1, 1, 1, 1});
    });
    ASSERT_TRUE(world.Start("L01"));
  }
  void TearDown() override { fp::Time::SetTimeScale(1); }
  fp::Image Frame(int w, int h, const std::string& png) {
    fp::RenderWorld::Current().SetScreenSize(w, h);
    world.Step();
    render->RenderFrame(w, h);
    fp::Image img;
    EXPECT_TRUE(render->ReadPixels(img));
    std::string error;
    EXPECT_TRUE(img.WritePng(png + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png", &error)) << error;
    return img;
  }
  static fp::GameObject* At(fp::GameObject* root, const char* path) {
    fp::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Pixel at (fx, fy) in 0..1 of a UI object's rect.
  static fp::Color32 Pixel(const fp::Image& img, const fp::GameObject* o, float fx, float fy) {
    auto k = o->GetComponent<fp::RectTransform>()->GetWorldCorners();
    const float x = k[0].x + (k[2].x - k[0].x) * fx, y = k[0].y + (k[2].y - k[0].y) * fy;
    return img.GetPixel(int(x), img.height() - 1 - int(y));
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

  fp::test::TestWorld world{Options()};
  fp::RenderService* render = nullptr;
};

TEST_F(MenuPixels, PauseMenuThenTheOptionsPageAboveIt) {
  const fp::Color32 paper = Of(0.97f, 0.96f, 0.92f), go = Of(0.26f, 0.62f, 0.38f), white{255, 255, 255, 255};
  const fp::Color32 fill = Of(0.23f, 0.45f, 0.70f), track = Of(0.80f, 0.81f, 0.84f), off = Of(0.86f, 0.86f, 0.88f);
  const fp::Color32 chosen = Of(0.62f, 0.77f, 0.93f);
  for (auto [w, h] : {std::pair{405, 720}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    PauseMenu::Open();
    world.StepSeconds(0.3);
    PauseMenu* menu = fp::FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    fp::GameObject* pause = menu->gameObject();
    fp::Image img = Frame(w, h, "pause");
    EXPECT_LT(Diff(Pixel(img, At(pause, "Panel"), 0.02f, 0.98f), paper), 12);
    EXPECT_LT(Diff(Pixel(img, At(pause, "Panel/Continue"), 0.03f, 0.1f), go), 12);
    EXPECT_GT(Ink(img, At(pause, "Panel/Title"), paper), 200);
    EXPECT_GT(Ink(img, At(pause, "Panel/Continue/Text"), go), 100);
    EXPECT_GT(Ink(img, At(pause, "Panel/Sound/Text"), Of(0.55f, 0.58f, 0.63f)), 100);

    fp::GameObject* options = OptionsScript::Open();
    ASSERT_NE(options, nullptr);
    world.StepSeconds(0.3);
    auto* page = options->GetComponent<OptionsPage>();
    page->m_MasterVolume->SetValue(0.5f);
    // The portrait screen in Portuguese, whose labels are the longer ones.
    (w < h ? page->m_Portuguese : page->m_English)->SetIsOn(true);
    img = Frame(w, h, "options");
    EXPECT_LT(Diff(Pixel(img, At(options, "Panel"), 0.02f, 0.02f), paper), 12);
    fp::GameObject* master = page->m_MasterVolume->gameObject();
    // Fill left of the handle, bare track right of it, on the slider's mid line.
    EXPECT_LT(Diff(Pixel(img, master, 0.2f, 0.5f), fill), 12);
    EXPECT_LT(Diff(Pixel(img, master, 0.8f, 0.5f), track), 12);
    fp::GameObject* english = page->m_English->gameObject();
    fp::GameObject* portuguese = page->m_Portuguese->gameObject();
    const bool englishOn = page->m_English->isOn();
    EXPECT_LT(Diff(Pixel(img, englishOn ? english : portuguese, 0.05f, 0.1f), chosen), 12);
    EXPECT_LT(Diff(Pixel(img, englishOn ? portuguese : english, 0.05f, 0.1f), off), 12);
    for (const char* label : {"Panel/Titlebar/Title", "Panel/Rows/Master Volume/Label", "Panel/Rows/Full Screen/Label"})
      EXPECT_GT(Ink(img, At(options, label), At(options, label)->name() == "Title" ? fill : paper), 100) << label;

    fp::Object::Destroy(options);
    menu->Continue();
    world.StepSeconds(0.3);
    img = Frame(w, h, "after");
    EXPECT_LT(Diff(img.GetPixel(w / 2, h / 2), white), 6) << "nothing left over the scene";
  }
}

}  // namespace
}  // namespace fp::game::test
