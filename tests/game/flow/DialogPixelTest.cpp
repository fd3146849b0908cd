// The shipped dialog drawn with real GL (offscreen Mesa): the veil dims the
// scene, the panel, title bar and buttons show their colours where the layout
// puts them, the texts leave ink, and once answered the closing animation fades
// it all away. The test window is 1280x720, so the portrait screen is 405x720
// (the layout at phone and desktop sizes is checked in DialogTest). Writes
// dialog_<w>x<h>.png for people to see.

#include "tests/game/flow/MenuPixelTest.h"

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

class DialogPixels : public MenuPixelTest {
protected:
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
    EXPECT_LT(Diff(Pixel(img, body, 0.02f, 0.02f), paper), 12);
    EXPECT_LT(Diff(Pixel(img, d.m_Titlebar->GetComponent<fp::RectTransform>(), 0.02f, 0.5f), bar), 12);
    EXPECT_LT(Diff(Pixel(img, d.m_Left.get(), 0.05f, 0.1f), yes), 12);
    EXPECT_LT(Diff(Pixel(img, d.m_Right.get(), 0.05f, 0.1f), no), 12);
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
