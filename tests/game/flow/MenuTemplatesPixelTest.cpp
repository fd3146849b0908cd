// The shipped pause menu and options page drawn with real GL (offscreen Mesa):
// the panels' paper shows where the layout puts it, the labels leave ink, the
// volume sliders show their fill up to the handle and the chosen language's
// toggle its coloured face (Portuguese on the portrait screen). The test window is 1280x720, so the portrait screen
// is 405x720 (the phone and desktop sizes are checked in MenuTemplatesTest).
// Writes pause_<w>x<h>.png and options_<w>x<h>.png for people to see.

#include "tests/game/flow/MenuPixelTest.h"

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

class MenuPixels : public MenuPixelTest {
protected:
  MenuPixels() : MenuPixelTest("L01") {}
  void TearDown() override { fp::Time::SetTimeScale(1); }
  static fp::GameObject* At(fp::GameObject* root, const char* path) {
    fp::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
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
