/*
 * Feeds lists of arguments, without a program name, straight to ParseCommandLine and checks the
 * result, so no process is started. The result carries both the parsed options and an error text,
 * and an empty error means the line was accepted. Refusals are matched by a fragment where only
 * the gist matters and as a whole where the exact wording is fixed. Several tests also look in
 * UsageText, which ties the help to the options the parser takes.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using fp::ParseCommandLine;

TEST(CommandLine, ParsesTheOptions) {
  auto r = ParseCommandLine({"--headless", "--scene", "L01", "--frames", "12", "--fixed-dt", "0.05", "--data-dir",
                             "/tmp/d", "--content", "/tmp/c", "--log-level", "warning"});
  // An ASSERT, since comparing the options of a refused line would only add noise to the real
  // failure.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "L01");
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.05);
  // The flag tells a step that was asked for from a default one, which the number in fixedDt alone
  // cannot do.
  EXPECT_TRUE(r.options.fixedDtGiven);
  EXPECT_FALSE(ParseCommandLine({"--scene", "L01"}).options.fixedDtGiven);  // a window keeps the real clock
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.contentDir, "/tmp/c");
  EXPECT_EQ(r.options.logLevel, fp::LogSeverity::Warning);
}

TEST(CommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // The numeric rows cover different slips: "-1" is a number out of range, "12x" starts as a
  // number but has text left over, and "nan" parses as a floating-point value yet fails every
  // ordered comparison, so a plain "dt <= 0" check would let it through.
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
    // An empty error contains none of the fragments, so a bad line that is accepted fails here
    // too.
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

TEST(CommandLine, WindowAndScreenshotOptions) {
  // The two flags stand directly before other options: if --gles took a value, it would swallow
  // "--screenshot" and the file name would be lost.
  auto r = ParseCommandLine({"--window", "320x200", "--fullscreen", "--gles", "--screenshot", "out.png"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.windowWidth, 320);
  EXPECT_EQ(r.options.windowHeight, 200);
  EXPECT_TRUE(r.options.fullScreen);
  EXPECT_TRUE(r.options.gles);
  EXPECT_EQ(r.options.screenshot, "out.png");

  // No arguments at all gives the defaults, which the checks below pin down.
  auto plain = ParseCommandLine({});
  EXPECT_EQ(plain.options.windowWidth, 0);  // the window's default size
  EXPECT_FALSE(plain.options.fullScreen);
  EXPECT_EQ(plain.options.screenshot, "");
  EXPECT_EQ(plain.options.msaa, 4);  // anti-aliased unless told otherwise
  // 0 is a valid choice here, so it must come back as 0 and not fall back to the default of 4.
  for (int samples : {0, 2, 4, 8})
    EXPECT_EQ(ParseCommandLine({"--msaa", std::to_string(samples)}).options.msaa, samples);

  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // The window rows break the size one way each: no separator, a zero side, a missing height, a
  // third number, a negative side and a side that is too large. A missing --screenshot value and
  // an empty one are separate rows because they get different messages.
  const Case bad[] = {
      {{"--window", "1280"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "0x720"}, "--window"},
      {{"--window", "1280x"}, "--window"},
      {{"--window", "1280x720x2"}, "--window"},
      {{"--window", "-5x10"}, "--window"},
      {{"--window", "99999x10"}, "--window"},
      {{"--msaa", "3"}, "--msaa takes 0, 2, 4 or 8"},
      {{"--msaa", "16"}, "--msaa"},
      {{"--msaa", "4x"}, "--msaa"},
      {{"--msaa"}, "needs a value"},
      {{"--screenshot"}, "needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      // Headless runs have no pixels: asking for a screenshot there is refused, not ignored.
      {{"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"},
  };
  for (const Case& c : bad) {
    auto e = ParseCommandLine(c.args);
    // The message prints only the first argument, so for the last row it shows "--headless" and
    // the error text has to identify the case.
    EXPECT_NE(e.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << e.error;
  }
}

// Unlike --screenshot, this option is accepted together with --headless.
TEST(CommandLine, AudioOutNamesAWavFileInAnyMode) {
  auto r = fp::ParseCommandLine({"--headless", "--audio-out", "mix.wav"});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.options.audioOut, "mix.wav");
  EXPECT_EQ(fp::ParseCommandLine({}).options.audioOut, "");
  EXPECT_NE(fp::ParseCommandLine({"--audio-out"}).error.find("needs a value"), std::string::npos);
  // An empty string counts as a value that was given, so the complaint is about the name and not
  // about a missing value.
  EXPECT_EQ(fp::ParseCommandLine({"--audio-out", ""}).error, "--audio-out needs a file name");
  EXPECT_NE(fp::UsageText().find("--audio-out FILE"), std::string::npos);
}

TEST(CommandLine, DebugDrawIsAFlagInAnyMode) {
  auto r = fp::ParseCommandLine({"--debug-draw", "--frames", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.debugDraw);
  EXPECT_EQ(r.options.frames, 3);  // takes no value of its own
  // As the last argument the flag has nothing after it, so this would be refused if it expected a
  // value.
  EXPECT_TRUE(fp::ParseCommandLine({"--headless", "--debug-draw"}).options.debugDraw);
  EXPECT_FALSE(fp::ParseCommandLine({}).options.debugDraw);
  EXPECT_NE(fp::UsageText().find("--debug-draw"), std::string::npos);
}

TEST(CommandLine, ReplayRecordAndUntilComplete) {
  // --until-complete is followed by --frames 9 to show that the parser goes on with the next
  // option after the flag.
  auto r = ParseCommandLine({"--replay", "in.replay", "--record", "out.replay", "--until-complete", "--frames", "9"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.replay, "in.replay");
  EXPECT_EQ(r.options.record, "out.replay");
  EXPECT_TRUE(r.options.untilComplete);
  EXPECT_EQ(r.options.frames, 9);  // --until-complete takes no value of its own
  EXPECT_FALSE(ParseCommandLine({}).options.untilComplete);
  EXPECT_NE(ParseCommandLine({"--replay"}).error.find("needs a value"), std::string::npos);
  EXPECT_EQ(ParseCommandLine({"--replay", ""}).error, "--replay needs a file name");
  EXPECT_EQ(ParseCommandLine({"--record", ""}).error, "--record needs a file name");
  // The fragments include the placeholder, such as FILE or NAME, so renaming it in the help text
  // fails this check as well.
  for (const char* option : {"--replay FILE", "--record FILE", "--until-complete", "--until-scene NAME"})
    EXPECT_NE(fp::UsageText().find(option), std::string::npos) << option;
  EXPECT_EQ(ParseCommandLine({"--until-scene", "Title"}).options.untilScene, "Title");
  EXPECT_EQ(ParseCommandLine({"--until-scene", ""}).error, "--until-scene needs a scene name");
  // Each of the two is valid alone; only the pair is refused. The arguments come in the opposite
  // order to the one in the message, so the text does not simply echo the command line.
  EXPECT_EQ(ParseCommandLine({"--until-scene", "L02", "--until-complete"}).error,
            "--until-complete and --until-scene cannot be used together");
}
