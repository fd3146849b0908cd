/*
 * Checks that a finger offset in centimetres becomes pixels through the screen's dpi, with 150
 * used for a zero or negative one: 0.1968505 in × 300 = 59.05515 px.
 */
#include "game/level/GameConstants.h"

#include <gtest/gtest.h>

namespace fp::game {
namespace {

TEST(GameConstants, FingerOffsetIsCentimetresAtTheScreensDpiOr150WhenUnknown) {
  struct Case {
    float dpi;
    float expectedY;
  };
  // 0.5 cm = 0.1968505 in.
  const Case cases[] = {{0.0f, 29.527575f}, {-3.0f, 29.527575f}, {300.0f, 59.05515f}, {150.0f, 29.527575f}};
  for (const Case& c : cases) {
    fp::Vector2 px = GameConstants::FingerOffsetAt({0.0f, 0.5f}, c.dpi);
    EXPECT_FLOAT_EQ(px.x, 0.0f) << c.dpi;
    EXPECT_NEAR(px.y, c.expectedY, 1e-4) << c.dpi;
  }
}

}  // namespace
}  // namespace fp::game
