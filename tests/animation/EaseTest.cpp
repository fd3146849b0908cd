// Ease equations: the game's own formulas as written for the HUD fade, the
// elevator glide and the camera zoom-out; every standard curve against tweeny's
// implementation of the same Penner equations; endpoints; names in content.

#include "engine/animation/Ease.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Reflect.h"
#include "tests/support/TestWorld.h"

#include <cstdint>  // tweeny needs it first
#include <tweeny/tweeny.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace fp;

TEST(Ease, HudFadeAndElevatorGlideAreTheCubicInOutAsWritten) {
  // HUD fade-in over 0.5 s: u = t / 0.25; 0.5 u^3 while u < 1, else 0.5 ((u - 2)^3 + 2).
  for (float t : {0.0f, 0.05f, 0.2f, 0.25f, 0.3f, 0.45f, 0.5f}) {
    const float u = t / 0.25f;
    const float written = u < 1 ? 0.5f * u * u * u : 0.5f * ((u - 2) * (u - 2) * (u - 2) + 2);
    EXPECT_NEAR(Easing::InOutCubic(t, 0, 1, 0.5f), written, 1e-6) << t;
  }
  // Elevator glide EaseInOut(t, b, c, d): u = t / (d / 2); c / 2 u^3 + b, else with
  // v = u - 2, c / 2 (v^3 + 2) + b. A glide down by 2 from 1.5 over 0.8 s.
  const float b = 1.5f, c = -2, d = 0.8f;
  for (float t : {0.0f, 0.1f, 0.39f, 0.4f, 0.41f, 0.7f, 0.8f}) {
    const float u = t / (d / 2);
    const float v = u - 2;
    const float written = u < 1 ? c / 2 * u * u * u + b : c / 2 * (v * v * v + 2) + b;
    EXPECT_NEAR(Easing::InOutCubic(t, b, c, d), written, 1e-6) << t;
  }
  EXPECT_FLOAT_EQ(Easing::InOutCubic(0.4f, b, c, d), b + c / 2);  // half way at half time
}

TEST(Ease, ZoomOutIsTheCubicEaseOutUnlimitedPastItsEnd) {
  // Size 5 zooming out by 1.5 over 2 s reaches 6.5, fastest at the start.
  const EaseFunction f = Easing::Get(Ease::OutCubic);
  EXPECT_FLOAT_EQ(f(0, 5, 1.5f, 2), 5);
  EXPECT_NEAR(f(2, 5, 1.5f, 2), 6.5f, 1e-6);
  float last = 5, lastStep = 1e9f;
  for (int i = 1; i <= 20; ++i) {
    const float now = f(0.1f * float(i), 5, 1.5f, 2);
    EXPECT_LT(now - last, lastStep);  // each step smaller than the one before
    lastStep = now - last;
    last = now;
  }
  // The last frame steps past the duration and is not limited: (t/d - 1)^3 > 0.
  const float past = 2.05f;
  const float x = past / 2 - 1;
  EXPECT_NEAR(f(past, 5, 1.5f, 2), 1.5f * (x * x * x + 1) + 5, 1e-6);
  EXPECT_GT(f(past, 5, 1.5f, 2), 6.5f);
  // The flash's alpha (1 - f(t, 0, 1, d)) * a0 is gone at the end.
  EXPECT_NEAR(1 - f(2, 0, 1, 2), 0, 1e-6);
  EXPECT_EQ(Easing::Get(Ease::Unset), Easing::Get(Ease::OutQuad));
}

TEST(Ease, StandardCurvesMatchTweeny) {
  using tweeny::easing;
  const struct {
    Ease ease;
    std::function<float(float)> peer;
  } cases[] = {
      {Ease::Linear, [](float p) { return easing::linear.run(p, 0.0f, 1.0f); }},
      {Ease::InSine, [](float p) { return easing::sinusoidalIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutSine, [](float p) { return easing::sinusoidalOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutSine, [](float p) { return easing::sinusoidalInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InQuad, [](float p) { return easing::quadraticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutQuad, [](float p) { return easing::quadraticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutQuad, [](float p) { return easing::quadraticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InCubic, [](float p) { return easing::cubicIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutCubic, [](float p) { return easing::cubicOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutCubic, [](float p) { return easing::cubicInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InQuart, [](float p) { return easing::quarticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutQuart, [](float p) { return easing::quarticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutQuart, [](float p) { return easing::quarticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InQuint, [](float p) { return easing::quinticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutQuint, [](float p) { return easing::quinticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutQuint, [](float p) { return easing::quinticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InExpo, [](float p) { return easing::exponentialIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutExpo, [](float p) { return easing::exponentialOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutExpo, [](float p) { return easing::exponentialInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InCirc, [](float p) { return easing::circularIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutCirc, [](float p) { return easing::circularOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutCirc, [](float p) { return easing::circularInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InElastic, [](float p) { return easing::elasticIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutElastic, [](float p) { return easing::elasticOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutElastic, [](float p) { return easing::elasticInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InBack, [](float p) { return easing::backIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutBack, [](float p) { return easing::backOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutBack, [](float p) { return easing::backInOut.run(p, 0.0f, 1.0f); }},
      {Ease::InBounce, [](float p) { return easing::bounceIn.run(p, 0.0f, 1.0f); }},
      {Ease::OutBounce, [](float p) { return easing::bounceOut.run(p, 0.0f, 1.0f); }},
      {Ease::InOutBounce, [](float p) { return easing::bounceInOut.run(p, 0.0f, 1.0f); }},
  };
  // tweeny runs over position 0..1 from 0 to 1: our f(t, 0, 1, 1). (Its elastic
  // curves snap to the end from 0.999, so the samples stay below.)
  for (const auto& c : cases)
    for (float p : {0.05f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.95f})
      EXPECT_NEAR(Easing::Evaluate(c.ease, p, 0, 1, 1), c.peer(p), 2e-5) << "ease " << int(c.ease) << " at " << p;
}

TEST(Ease, EveryCurveStartsAtBAndEndsAtBPlusC) {
  const float b = 2, c = -3, d = 0.7f;
  for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
    const EaseFunction f = Easing::Get(Ease(e));
    EXPECT_NEAR(f(0, b, c, d), b, 1e-5) << e;
    EXPECT_NEAR(f(d, b, c, d), b + c, 1e-5) << e;
    EXPECT_FLOAT_EQ(f(0.3f, b, c, 0), b + c) << e;  // no length: already there
  }
  // Overshooting curves do leave the range on the way.
  EXPECT_LT(Easing::InBack(0.2f, 0, 1, 1), 0);
  EXPECT_GT(Easing::OutElastic(0.1f, 0, 1, 1), 1);
}

TEST(Ease, ContentNamesAnEaseOrGivesItsNumber) {
  fp::test::TestWorld world;
  LoadContext ctx("ease.json", nullptr);
  Ease e = Ease::Unset;
  ASSERT_TRUE(Codec<Ease>::Read(Json("OutCubic"), e, ctx));
  EXPECT_EQ(e, Ease::OutCubic);
  ASSERT_TRUE(Codec<Ease>::Read(Json(int(Ease::InOutBounce)), e, ctx));
  EXPECT_EQ(e, Ease::InOutBounce);
  EXPECT_FALSE(Codec<Ease>::Read(Json("OutCubik"), e, ctx));
  EXPECT_FALSE(Codec<Ease>::Read(Json(99), e, ctx));
  EXPECT_TRUE(world.log().Contains("ease.json: /: expected one of \"Unset\", \"Linear\"", LogSeverity::Error));
}
