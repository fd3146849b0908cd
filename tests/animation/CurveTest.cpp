// AnimationCurve: Hermite segments with their tangents, steps, wrap modes, keys,
// and the curve's JSON forms.

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Reflect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fp;

TEST(AnimationCurve, SegmentsFollowTheirKeysTangents) {
  // One segment from (0, 0) leaving at slope 2 to (1, 1) arriving flat:
  // Hermite at s = 0.5 is h10 * 2 + h01 * 1 = 0.125 * 2 + 0.5.
  AnimationCurve c({{0, 0, 0, 2}, {1, 1, 0, 0}});
  EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-6);
  const float h = 1e-3f;
  EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 2.0f, 1e-2);      // leaves at its out-tangent
  EXPECT_NEAR((c.Evaluate(1) - c.Evaluate(1 - h)) / h, 0.0f, 1e-2);  // arrives at its in-tangent
  // A tangent is a slope per second: the same key pair stretched over 2 s.
  AnimationCurve wide({{0, 0, 0, 2}, {2, 1, 0, 0}});
  EXPECT_NEAR(wide.Evaluate(1.0f), 0.125f * 2 * 2 + 0.5f, 1e-6);

  EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f, 1e-6);
  EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(1.5f), 3.0f, 1e-6);
  EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 3, 7).Evaluate(1.3f), 7);

  // An infinite tangent makes a step that holds the first key's value.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5);

  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_FLOAT_EQ(AnimationCurve({{2, 4, 0, 0}}).Evaluate(-10), 4);
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
  struct Case {
    WrapMode pre, post;
    float time, expected;
  } cases[] = {
      {WrapMode::Clamp, WrapMode::Clamp, 5.0f, 2.0f},      {WrapMode::Clamp, WrapMode::Clamp, -5.0f, 0.0f},
      {WrapMode::Clamp, WrapMode::Loop, 2.5f, 0.5f},       {WrapMode::Clamp, WrapMode::Loop, 5.5f, 1.5f},
      {WrapMode::Loop, WrapMode::Clamp, -0.5f, 1.5f},      {WrapMode::Loop, WrapMode::Clamp, -1.5f, 0.5f},
      {WrapMode::Clamp, WrapMode::PingPong, 2.5f, 1.5f},   {WrapMode::Clamp, WrapMode::PingPong, 2.25f, 1.75f},
      {WrapMode::Clamp, WrapMode::PingPong, 4.25f, 0.25f}, {WrapMode::PingPong, WrapMode::Clamp, -0.5f, 0.5f},
      {WrapMode::PingPong, WrapMode::Clamp, -2.5f, 1.5f},  {WrapMode::Loop, WrapMode::Loop, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);  // a line from (0, 0) to (2, 2)
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5) << "time " << c.time << " pre " << int(c.pre) << " post "
                                                           << int(c.post);
  }
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(2, 20), 2);
  EXPECT_EQ(c.AddKey(1, 11), 1);  // same time: replaced
  ASSERT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.keys()[1].value, 11);
  EXPECT_FLOAT_EQ(c.duration(), 2);
  c.RemoveKey(0);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 1);
  c.SetKeys({{3, 0, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(c.keys()[0].time, 1);
}

namespace {
// Reads `text` as a curve; the log of a failure goes to `log`.
bool ReadCurve(const std::string& text, AnimationCurve& out) {
  LoadContext ctx("curve.json", nullptr);
  return Codec<AnimationCurve>::Read(Json::parse(text), out, ctx);
}
}  // namespace

TEST(AnimationCurve, ReadsItsJsonForms) {
  fp::test::TestWorld world;  // captures the log
  AnimationCurve c;
  ASSERT_TRUE(ReadCurve(R"([[1, 10], [0, 0, 0, 2]])", c));  // a bare list, sorted on reading
  ASSERT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 2);
  EXPECT_FLOAT_EQ(c.keys()[1].value, 10);

  ASSERT_TRUE(ReadCurve(R"({"keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, [1, 5]],
                            "preWrapMode": "PingPong", "postWrapMode": 1})", c));
  EXPECT_EQ(c.preWrapMode, WrapMode::PingPong);
  EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
  EXPECT_TRUE(std::isinf(c.keys()[0].outTangent));
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);

  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {
      {R"([[0]])", "curve.json: /0: expected a key [time, value] or [time, value, inTangent, outTangent]"},
      {R"({"keys": [[0, 1]], "postWrap": "Loop"})", "curve.json: /postWrap: no such field of a curve"},
      {R"({"postWrapMode": "Bounce"})", "curve.json: /postWrapMode: expected one of \"Clamp\", \"Loop\", \"PingPong\""},
      {R"([{"time": 0, "value": 1, "outTangent": "steep"}])", "curve.json: /0/outTangent: expected a slope"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(ReadCurve(b.text, c)) << b.text;
    EXPECT_TRUE(world.log().Contains(b.message, LogSeverity::Error)) << b.message;
  }
}
