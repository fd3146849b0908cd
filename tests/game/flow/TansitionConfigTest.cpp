/*
 * Runs the game's start-up hook in a test world and checks the transition it leaves behind, once
 * with the shipped content and once with a config that holds no template. The first case inspects
 * the made object, repeats the creation call and then drives one whole scene change by stepping
 * the clock. The second shows that, with no transition, a change is finished when the call
 * returns. Both register types and hooks before world.Start, because the hook does its work during
 * start-up.
 */
#include "tests/game/flow/FlowFixtures.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/Input.h"
#include "game/flow/TansitionConfig.h"
#include "game/flow/TransitionFade.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

// The shipped content: "Resources/Tansition Config" names the fade template.
TEST(TansitionConfigTest, TheStartUpHookMakesThePersistentFadeFromTheShippedTemplate) {
  RegisterGameTypes();
  fp::test::WorldOptions options;
  options.contentDir = FLAGPEAK_CONTENT_DIR;
  fp::test::TestWorld world(options);
  fp::AssetDatabase::Install(world.engine());
  RegisterFlowStartupHooks(world.engine());
  ASSERT_TRUE(world.Start("Intro"));

  Transition* made = TansitionConfig::CurrentTranstion();
  ASSERT_NE(made, nullptr);
  auto* fade = dynamic_cast<TransitionFade*>(made);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->gameObject()->name(), "Transition Fade");
  EXPECT_FALSE(fade->gameObject()->isTemplate());
  EXPECT_EQ(fade->gameObject()->scene(), world.engine().scenes().persistentScene());
  // The config goes on referring to its template, so the fade in use must be a separate object
  // whose state can change without altering the template.
  EXPECT_NE(TansitionConfig::Instance()->m_TransitionType.get(), made);

  // The cover: a full-screen black image on an overlay canvas above everything else.
  auto* canvas = fade->GetComponent<fp::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), fp::RenderMode::ScreenSpaceOverlay);
  EXPECT_GE(canvas->sortingOrder(), 1000);
  fp::RawImage* image = fade->image.get();
  ASSERT_NE(image, nullptr);
  // The picture sits on an object of its own, so it can be switched off while the fade's object
  // stays active.
  EXPECT_NE(image->gameObject(), fade->gameObject());
  EXPECT_TRUE(image->enabled());
  EXPECT_FALSE(image->gameObject()->activeSelf());  // uncovered at start
  EXPECT_EQ(image->color(), fp::Color(0, 0, 0, 1));
  auto* rect = image->GetComponent<fp::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Anchors from (0, 0) to (1, 1) with no extra size make the picture as large as its parent at
  // any resolution.
  EXPECT_EQ(rect->anchorMin(), fp::Vector2(0, 0));
  EXPECT_EQ(rect->anchorMax(), fp::Vector2(1, 1));
  EXPECT_EQ(rect->sizeDelta(), fp::Vector2(0, 0));
  ASSERT_NE(fade->GetComponent<fp::audio::AudioSource>(), nullptr);
  ASSERT_NE(fade->fadeSound.get(), nullptr);
  EXPECT_TRUE(fade->fadeSound->loaded());
  EXPECT_FLOAT_EQ(fade->duration, 2.0f);

  // Made once: running the hook again changes nothing.
  TansitionConfig::AutoCreateInstance();
  EXPECT_EQ(TansitionConfig::CurrentTranstion(), made);
  EXPECT_EQ(fp::FindObjectsOfType<TransitionFade>(true).size(), 1u);

  // The fade becomes current half a second after it is enabled; the extra 1/15 s is two frames of
  // margin.
  world.StepSeconds(0.5 + 1.0 / 15);
  EXPECT_EQ(Transition::current(), made);

  // A whole change through it: covered, reloaded behind the cover, uncovered.
  Transition::ChangeTo("Intro");
  EXPECT_TRUE(image->gameObject()->activeSelf());
  // Cover 2.0 s, wait 0.2 s, uncover 2.0 s, then 0.2 s of margin: 4.4 s in all.
  world.StepSeconds(2.0 + 0.2 + 2.0 + 0.2);
  EXPECT_FALSE(image->gameObject()->activeSelf());
  EXPECT_EQ(fp::SceneManager::GetActiveScene().name(), "Intro");
  EXPECT_TRUE(Input::enableInput());
  EXPECT_EQ(TansitionConfig::CurrentTranstion(), made);
  // The shipped scenes may log for their own reasons; nothing of the transition's.
  EXPECT_FALSE(world.log().Contains("[TRANSITION]", fp::LogSeverity::Warning));
  EXPECT_FALSE(world.log().Contains("Tansition", fp::LogSeverity::Warning));
  EXPECT_FALSE(world.log().Contains("Transition Fade", fp::LogSeverity::Warning));
}

TEST(TansitionConfigTest, WithoutATemplateNothingIsMadeAndChangesAreImmediate) {
  RegisterGameTypes();
  fp::test::TestWorld world;
  world.AddScene("A");
  world.AddScene("B");
  RegisterFlowStartupHooks(world.engine());
  auto* config = fp::Asset::CreateInstance<TansitionConfig>();
  config->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  ASSERT_TRUE(world.Start("A"));

  EXPECT_EQ(TansitionConfig::Instance(), config);
  EXPECT_EQ(TansitionConfig::CurrentTranstion(), nullptr);
  // One second is twice the ready wait, so a null here means no transition at all, not one still
  // waiting.
  world.StepSeconds(1.0);
  EXPECT_EQ(Transition::current(), nullptr);
  Transition::ChangeTo("B");
  EXPECT_EQ(fp::SceneManager::GetActiveScene().name(), "B");
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game::test
