#include "app/CommandLine.h"

#include <gtest/gtest.h>

using fp::ParseCommandLine;

TEST(CommandLine, ParsesTheOptions) {
  auto r = ParseCommandLine({"--headless", "--scene", "L01", "--frames", "12", "--fixed-dt", "0.05", "--data-dir",
                             "/tmp/d", "--content", "/tmp/c", "--log-level", "warning"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "L01");
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.05);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.contentDir, "/tmp/c");
  EXPECT_EQ(r.options.logLevel, fp::LogSeverity::Warning);
}

TEST(CommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--scene"}, "needs a value"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--log-level", "loud"}, "--log-level"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
  }
}
