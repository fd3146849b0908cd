// The shipped dialog drawn with real GL (offscreen Mesa): the veil dims the
// scene, the panel, title bar and buttons show their colours where the layout
// puts them, the texts leave ink, and once answered the closing animation fades
// it all away. The test window is 1280x720, so the portrait screen is 405x720
// (the layout at phone and desktop sizes is checked in DialogTest). Writes
// dialog_<w>x<h>.png for people to see.

#include "tests/render/GLTestContext.h"

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/Dialog/Dialog.h"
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

class DialogPixels : public ::testing::Test {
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
    world.AddScene("Menus", [](fp::Scene) {
      auto* cam = fp::GameObject::Create("Camera")->AddComponent<fp::Camera>();
      cam->SetBackgroundColor({1, 1, 1, 1});
    });
    ASSERT_TRUE(world.Start("Menus"));
  }
  fp::Image Frame(int w, int h) {
    fp::RenderWorld::Current().SetScreenSize(w, h);
    world.Step();
    render->RenderFrame(w, h);
    fp::Image img;
    EXPECT_TRUE(render->ReadPixels(img));
    return img;
  }
  // Pixel at (fx, fy) in 0..1 of a UI object's rect.
  static fp::Color32 At(const fp::Image& img, const fp::Component* c, float fx, float fy) {
    auto k = c->gameObject()->GetComponent<fp::RectTransform>()->GetWorldCorners();
    const float x = k[0].x + (k[2].x - k[0].x) * fx, y = k[0].y + (k[2].y - k[0].y) * fy;
    return img.GetPixel(int(x), img.height() - 1 - int(y));
  }
  // Pixels of a text's rect that differ clearly from `ground`.
  static int Ink(const fp::Image& img, const fp::Component* c, fp::Color32 ground) {
    auto k = c->gameObject()->GetComponent<fp::RectTransform>()->GetWorldCorners();
    int n = 0;
    for (int y = int(k[0].y) + 1; y < int(k[2].y) - 1; ++y)
      for (int x = int(k[0].x) + 1; x < int(k[2].x) - 1; ++x)
        if (Diff(img.GetPixel(x, img.height() - 1 - y), ground) > 150) ++n;
    return n;
  }

  fp::test::TestWorld world{Options()};
  fp::RenderService* render = nullptr;
};

TEST_F(DialogPixels, PortraitAndLandscapeShowTheBoxThenItFadesAway) {
  const fp::Color32 paper = Of(0.97f, 0.96f, 0.92f), bar = Of(0.23f, 0.45f, 0.70f);
  const fp::Color32 yes = Of(0.26f, 0.62f, 0.38f), no = Of(0.55f, 0.58f, 0.63f), white{255, 255, 255, 255};
  for (auto [w, h] : {std::pair{405, 720}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Dialog& d = Dialog::OpenDialog(nullptr)
                    .SetTitleText("Leave Level")
                    .SetBodyText("Do you want to leave this level and go back to the menu?")
                    .SetLeftText("Yes")
                    .SetRightText("No");
    fp::Ref<Dialog> ref = &d;
    world.StepSeconds(0.3);
    fp::Image img = Frame(w, h);
    std::string error;
    EXPECT_TRUE(img.WritePng("dialog_" + std::to_string(w) + "x" + std::to_string(h) + ".png", &error)) << error;

    const int veil = Diff(img.GetPixel(4, 4), white);  // the scene behind, dimmed but not black
    EXPECT_GT(veil, 200);
    EXPECT_LT(veil, 600);
    const fp::Component* body = d.m_BodyText.get();
    EXPECT_LT(Diff(At(img, body, 0.02f, 0.02f), paper), 12);
    EXPECT_LT(Diff(At(img, d.m_Titlebar->GetComponent<fp::RectTransform>(), 0.02f, 0.5f), bar), 12);
    EXPECT_LT(Diff(At(img, d.m_Left.get(), 0.05f, 0.1f), yes), 12);
    EXPECT_LT(Diff(At(img, d.m_Right.get(), 0.05f, 0.1f), no), 12);
    EXPECT_GT(Ink(img, body, paper), 400);
    EXPECT_GT(Ink(img, d.m_Title.get(), bar), 100);
    EXPECT_GT(Ink(img, d.m_LeftText.get(), yes), 50);

    d.Result(true);
    world.StepSeconds(0.3);
    ASSERT_FALSE(ref);
    img = Frame(w, h);
    EXPECT_LT(Diff(img.GetPixel(w / 2, h / 2), white), 6) << "nothing left over the scene";
  }
}

}  // namespace
}  // namespace fp::game::test
