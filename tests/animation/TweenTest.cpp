// Tweens: eases, delay, loops, completion, kill by handle, target and all,
// real time while the game is paused, shakes, and callbacks that start or end tweens.

#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fp;
using namespace fp::test;

namespace {

WorldOptions Options() {
  WorldOptions o;
  o.fixedDt = 0.125;
  return o;
}

class TweenTest : public ::testing::Test {
protected:
  TweenTest() : world(Options()) {
    AnimationService::Install(world.engine());
    world.AddScene("Stage");
    EXPECT_TRUE(world.Start());
  }
  // A linear float tween of `value` from its current value to `end`.
  Tween Float(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  TestWorld world;
};

}  // namespace

TEST_F(TweenTest, DelayThenEaseThenOneCompletion) {
  float v = 2;
  int completed = 0;
  Tween t = Float(v, 10, 1).SetDelay(0.5f).OnComplete([&] { ++completed; });
  v = 0;  // the start value is read when the delay is over
  world.Step(4);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_TRUE(t.IsActive());
  world.Step(4);
  EXPECT_FLOAT_EQ(v, 5);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  world.Step(4);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  world.Step(2);
  EXPECT_EQ(completed, 1);

  float q = 0, c = 0;
  Float(q, 10, 1).SetEase(Ease::InQuad);
  Float(c, 10, 1).SetEase(AnimationCurve::Linear(0, 0, 1, 2));  // a curve over the loop's 0..1
  world.Step(4);
  EXPECT_FLOAT_EQ(q, 2.5f);
  EXPECT_FLOAT_EQ(c, 10);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  const struct Case {
    LoopType type;
    float atThreeQuarters;  // 0.75 s: a quarter into the second pass of 0.5 s
    float atEnd;
  } cases[] = {{LoopType::Restart, 0.5f, 1}, {LoopType::Yoyo, 0.5f, 0}, {LoopType::Incremental, 1.5f, 2}};
  for (const Case& c : cases) {
    float v = 0;
    Tween t = Float(v, 1, 0.5f).SetLoops(2, c.type);
    world.Step(6);
    EXPECT_FLOAT_EQ(v, c.atThreeQuarters) << int(c.type);
    EXPECT_EQ(t.CompletedLoops(), 1);
    world.Step(2);
    EXPECT_FLOAT_EQ(v, c.atEnd) << int(c.type);
    EXPECT_FALSE(t.IsActive());
  }
  float forever = 0;
  Tween endless = Float(forever, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  world.Step(81);  // 10 s and a step
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(endless.CompletedLoops(), 20);
  EXPECT_FLOAT_EQ(forever, 0.25f);
}

TEST_F(TweenTest, KillByHandleByTargetAndAll) {
  float a = 0, b = 0;
  int completions = 0;
  Tween ta = Float(a, 10, 1).OnComplete([&] { ++completions; });
  Tween tb = Float(b, 10, 1).OnComplete([&] { ++completions; });
  world.Step(4);
  ta.Kill();
  tb.Complete();
  EXPECT_FLOAT_EQ(a, 5);  // left where it was
  EXPECT_FLOAT_EQ(b, 10);  // jumped to its end
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ta.IsActive());
  ta.SetEase(Ease::OutBack).Kill(true);  // a handle of an ended tween does nothing
  EXPECT_FALSE(Tween().IsActive());

  GameObject* left = GameObject::Create("Left");
  GameObject* right = GameObject::Create("Right");
  Tweens::MoveLocal(left->transform(), {1, 0, 0}, 1);
  Tweens::ScaleLocal(left->transform(), {2, 2, 2}, 1);
  Tween moving = Tweens::MoveLocal(right->transform(), {0, 1, 0}, 1);
  EXPECT_EQ(Tweens::Kill(left->transform()), 2);
  EXPECT_TRUE(moving.IsActive());
  world.Step(4);
  EXPECT_EQ(left->transform()->localPosition(), Vector3(0));
  EXPECT_FLOAT_EQ(right->transform()->localPosition().y, 0.75f);  // half way on the default ease, OutQuad

  // A destroyed target ends its tweens without completing them.
  int rightDone = 0;
  moving.OnComplete([&] { ++rightDone; });
  Object::Destroy(right);
  world.Step(8);
  EXPECT_FALSE(moving.IsActive());
  EXPECT_EQ(rightDone, 0);

  float x = 0, y = 0;
  Float(x, 1, 1);
  Float(y, 1, 1).SetTarget(left);
  EXPECT_EQ(Tweens::activeCount(), 2);
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  float game = 0, real = 0;
  Float(game, 1, 1);
  Float(real, 1, 1).SetUpdate(true);
  Time::SetTimeScale(0);
  world.Step(4);
  EXPECT_FLOAT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(1);
  world.Step(4);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FLOAT_EQ(real, 1);
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndReturnToTheStart) {
  AnimationService& service = AnimationService::Current();
  const float dt = 0.01f;
  // The locked level button: local position, (20, 0, 0) for 0.5 s.
  Transform* button = GameObject::Create("Button")->transform();
  button->SetLocalPosition({5, 3, 0});
  Tween shake = Tweens::ShakePosition(button, 0.5f, {20, 0, 0});
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    service.Step(dt, dt);
    const Vector3 p = button->localPosition();
    ASSERT_LE(std::fabs(p.x - 5), 20 + 1e-4f);
    ASSERT_FLOAT_EQ(p.y, 3);
    ASSERT_FLOAT_EQ(p.z, 0);
    widest = std::max(widest, std::fabs(p.x - 5));
  }
  EXPECT_GT(widest, 10);  // it does shake
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(button->localPosition(), Vector3(5, 3, 0));

  // Each axis within its own strength, in three dimensions, and back exactly.
  Transform* box = GameObject::Create("Box")->transform();
  const Vector3 strength(0.1f, 0.2f, 0.3f);
  Tweens::ShakeScale(box, 0.4f, strength, 20, 45, false);
  Vector3 widestAxis(0);
  for (int i = 0; i < 50; ++i) {
    service.Step(dt, dt);
    const Vector3 d = glm::abs(box->localScale() - Vector3(1));
    for (int k = 0; k < 3; ++k) ASSERT_LE(d[k], strength[k] + 1e-5f) << k;
    widestAxis = glm::max(widestAxis, d);
  }
  EXPECT_EQ(box->localScale(), Vector3(1));
  EXPECT_GT(widestAxis.z, 0.1f);

  Transform* cam = GameObject::Create("Camera")->transform();
  cam->SetLocalEulerAngles({0, 30, 0});
  const Quaternion start = cam->localRotation();
  Tweens::ShakeRotation(cam, 0.3f, {0, 0, 15});
  for (int i = 0; i < 40; ++i) {
    service.Step(dt, dt);
    ASSERT_LE(math::Angle(cam->localRotation(), start), 15 + 1e-2f);
  }
  EXPECT_GT(std::fabs(glm::dot(cam->localRotation(), start)), 1 - 1e-6f);  // back where it started
}

TEST_F(TweenTest, CallbacksMayStartAndEndTweens) {
  float a = 0, b = 0, c = 0;
  Tween second;
  Tween third = Float(c, 1, 10);
  Float(a, 1, 0.25f).OnComplete([&] { second = Float(b, 1, 0.25f); }).OnUpdate([&] { third.Kill(); });
  world.Step(2);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_TRUE(second.IsActive());
  EXPECT_FLOAT_EQ(b, 0);  // made during the step: first moves in the next
  EXPECT_FALSE(third.IsActive());
  world.Step();
  EXPECT_FLOAT_EQ(b, 0.5f);
}
