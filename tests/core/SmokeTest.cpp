/*
 * Starts a world with one empty scene and runs three frames.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

TEST(Smoke, Starts) {
  fp::test::TestWorld w;
  w.AddScene("A");
  EXPECT_TRUE(w.Start());
  w.Step(3);
}
