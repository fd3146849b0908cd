/*
 * Checks what the game sets up for the display before its first scene: the stored and reduced
 * resolution, the frame rate and the fog's shader globals. The resolution arithmetic is tested on
 * plain values, and the hooks run against a TestWorld whose HeadlessDisplay service answers for
 * the screen. These hooks work through static state, such as the default resolution and the shader
 * globals, so the tests read results from there. The order matters in the startup test: display,
 * constants and hooks must be in place before the world starts.
 */
#include "tests/support/TestWorld.h"

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/platform/Screen.h"
#include "engine/render/Shader.h"
#include "game/GameTypes.h"
#include "game/display/AndroidResolution.h"
#include "game/display/DisplayTypes.h"
#include "game/display/FpsLimiter.h"
#include "game/display/MobileFog.h"
#include "game/level/GameConstants.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace fp::game {
namespace {

using Resolution = AndroidResolution::Resolution;

TEST(AndroidResolutionTest, ResolutionsCompareHashAndPrintByWidthAndHeight) {
  EXPECT_EQ((Resolution{1080, 2340}), (Resolution{1080, 2340}));
  EXPECT_NE((Resolution{1080, 2340}), (Resolution{2340, 1080}));
  EXPECT_NE((Resolution{1080, 2340}), (Resolution{1080, 2341}));
  // The width moves up six bits and is combined with the height by exclusive or: 1080 * 64 =
  // 69120, and 69120 ^ 2340 = 67364. A negative width keeps its sign, so -1 becomes -64 and the
  // hash with 5 is -59.
  EXPECT_EQ((Resolution{1080, 2340}).GetHashCode(), (1080 << 6) ^ 2340);
  EXPECT_EQ((Resolution{0, 0}).GetHashCode(), 0);
  EXPECT_EQ((Resolution{-1, 5}).GetHashCode(), -64 ^ 5);
  EXPECT_EQ((Resolution{1080, 2340}).ToString(), "1080x2340");
  EXPECT_EQ((Resolution{800, 600}).ToString(), "800x600");
  std::unordered_set<Resolution> set{{1080, 2340}, {1080, 2340}, {720, 1280}};
  EXPECT_EQ(set.size(), 2u);
}

TEST(AndroidResolutionTest, MobileRenderingShrinksEachSideWhenTheLargerExceeds800) {
  struct Case {
    Resolution display, expected;
  };
  // Both sides are multiplied by 0.707, close to the square root of one half, which leaves about
  // half the pixels: 2,527,200 become 1,262,002 in the first case. One pixel over the limit is
  // enough, so 801x600 ends up smaller than 720x800, which is kept.
  const Case cases[] = {
      {{1080, 2340}, {763, 1654}},  // 763.56, 1654.38 truncated
      {{2340, 1080}, {1654, 763}},
      {{720, 800}, {720, 800}},     // exactly 800 is kept
      {{801, 600}, {566, 424}},
      {{600, 801}, {424, 566}},
      {{480, 320}, {480, 320}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AndroidResolution::MobileRenderResolution(c.display), c.expected) << c.display.ToString();
}

class DisplayHookTest : public ::testing::Test {
protected:
  // The world member is built before this body runs, so the types are registered with an engine
  // already present.
  DisplayHookTest() { RegisterGameTypes(); }
  fp::test::TestWorld world;
};

TEST_F(DisplayHookTest, HalfPixelCountStoresTheDisplaySizeAndShrinksOnlyOnMobile) {
  struct Case {
    fp::RuntimePlatform platform;
    Resolution display, screen;
  };
  // The platform decides before the size does: the desktop displays are far above 800 and still
  // keep every pixel.
  const Case cases[] = {
      {fp::RuntimePlatform::Android, {1080, 2340}, {763, 1654}},
      {fp::RuntimePlatform::Android, {720, 800}, {720, 800}},
      {fp::RuntimePlatform::IPhonePlayer, {2340, 1080}, {1654, 763}},
      {fp::RuntimePlatform::LinuxPlayer, {1920, 1080}, {1920, 1080}},
      {fp::RuntimePlatform::WindowsPlayer, {2560, 1440}, {2560, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(fp::RuntimePlatformName(c.platform)) + " " + c.display.ToString());
    // A fresh world for each case, as the default resolution must be back at 800x600 although the
    // case before stored its own display size.
    fp::test::TestWorld local;
    local.engine().app().platform = c.platform;
    auto* display =
        local.engine().AddService(std::make_unique<fp::HeadlessDisplay>(c.display.width, c.display.height));
    display->SetFullScreen(true);
    EXPECT_EQ(AndroidResolution::defaultResolution, (Resolution{800, 600}));
    AndroidResolution::HalfPixelCount();
    EXPECT_EQ(AndroidResolution::defaultResolution, c.display);
    EXPECT_EQ((Resolution{fp::Screen::width(), fp::Screen::height()}), c.screen);
    EXPECT_TRUE(fp::Screen::fullScreen());  // the full-screen mode is kept
  }
}

TEST_F(DisplayHookTest, TheHooksRunBeforeTheFirstSceneLoads) {
  world.engine().app().platform = fp::RuntimePlatform::LinuxPlayer;
  world.engine().AddService(std::make_unique<fp::HeadlessDisplay>(1600, 900));
  // The asset is not handed to anyone: the fog hook has to find it among the loaded ones, and the
  // flag keeps it from being unloaded as unused.
  auto* constants = fp::Asset::CreateInstance<GameConstants>();
  constants->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  constants->FogPower = 3.5f;
  constants->FogHeight = 0.25f;
  constants->FogPosition = -2.0f;
  RegisterDisplayStartupHooks(world.engine());

  int seenFrameRate = 0;
  float seenFog[3] = {0, 0, 0};
  // Samples the values while the first scene is being built, since checks after Start() alone
  // could not tell whether the hooks ran before or after it. A fallback of -100 marks a global
  // that was not set.
  world.AddScene("First", [&](fp::Scene) {
    seenFrameRate = fp::Time::targetFrameRate();
    seenFog[0] = fp::Shader::GetGlobalFloat("FakeFogPower", -100);
    seenFog[1] = fp::Shader::GetGlobalFloat("FakeFogHeight", -100);
    seenFog[2] = fp::Shader::GetGlobalFloat("FakeFogPosition", -100);
  });
  // Registering the hooks changes nothing yet; the frame rate moves only once the world starts.
  EXPECT_EQ(fp::Time::targetFrameRate(), -1);
  ASSERT_TRUE(world.Start("First"));

  EXPECT_EQ(seenFrameRate, FpsLimiter::kTargetFrameRate);
  EXPECT_EQ(seenFrameRate, 60);
  EXPECT_FLOAT_EQ(seenFog[0], 3.5f);
  EXPECT_FLOAT_EQ(seenFog[1], 0.25f);
  EXPECT_FLOAT_EQ(seenFog[2], -2.0f);
  EXPECT_EQ(AndroidResolution::defaultResolution, (Resolution{1600, 900}));
  EXPECT_EQ(fp::Screen::width(), 1600);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(DisplayHookTest, FogTakesTheAssetsDefaultsWhenNothingIsAuthored) {
  fp::Asset::CreateInstance<GameConstants>()->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  MobileFog::UpdateShaderGlobals();
  EXPECT_FLOAT_EQ(fp::Shader::GetGlobalFloat(MobileFog::kFogPower), 2.0f);
  EXPECT_FLOAT_EQ(fp::Shader::GetGlobalFloat(MobileFog::kFogHeight), 0.5f);
  // The fallback of 7 differs from the expected -1, so an unset global would fail here.
  EXPECT_FLOAT_EQ(fp::Shader::GetGlobalFloat(MobileFog::kFogPosition, 7.0f), -1.0f);
}

}  // namespace
}  // namespace fp::game
