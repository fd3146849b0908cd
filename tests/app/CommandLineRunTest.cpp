// The command line as a newcomer meets it, through the executable itself:
// arguments refused up front with one line and code 2 (unwritable data folders
// and output files among them), and what a run leaves in its data folder's log.

#include "tests/app/RunFlagpeak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fp::test {
namespace {

namespace fs = std::filesystem;

std::string Content() { return TestDataFolder() + "/replay"; }

class CommandLineRun : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testing::TempDir() + "/command_line_run_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir;
};

TEST_F(CommandLineRun, RefusesWhatCannotWorkWithOneLineAndCodeTwo) {
  const std::string file = dir + "/a-file";
  std::ofstream(file) << "not a folder";
  fs::create_directories(dir + "/folder");
  struct Case {
    std::vector<std::string> args;
    std::string line;  // all of stderr
  };
  const Case cases[] = {
      {{"--frames", "0"},
       "flagpeak: --frames takes a whole number >= 1 (leave it out to run until quit), not \"0\" "
       "(flagpeak --help lists the options)"},
      {{"--data-dir", file}, "flagpeak: --data-dir \"" + file + "\": it is not a folder"},
      {{"--data-dir", "/dev/null"}, "flagpeak: --data-dir \"/dev/null\": it is not a folder"},
      {{"--data-dir", file + "/saves"}, "flagpeak: --data-dir \"" + file + "/saves\": cannot create it: Not a directory"},
      {{"--data-dir", "/proc/flagpeak"},
       "flagpeak: --data-dir \"/proc/flagpeak\": cannot create it: No such file or directory"},
      {{"--data-dir", "/proc"}, "flagpeak: --data-dir \"/proc\": cannot create files in it: No such file or directory"},
      {{"--audio-out", "/proc/mix.wav"}, "flagpeak: --audio-out \"/proc/mix.wav\": cannot write it: No such file or directory"},
      {{"--audio-out", dir + "/folder"}, "flagpeak: --audio-out \"" + dir + "/folder\": it is a folder"},
      {{"--audio-out", dir + "/none/mix.wav"},
       "flagpeak: --audio-out \"" + dir + "/none/mix.wav\": there is no folder \"" + dir + "/none\" to write it into"},
      {{"--record", "/proc/run.replay"}, "flagpeak: --record \"/proc/run.replay\": cannot write it: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--content", Content(), "--scene", "Button"};
    // Each case's own data folder unless the case names one: nothing may land in a shared one.
    if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", dir + "/data"});
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProcessResult r = RunFlagpeak(args);
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.line + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Read(file), "not a folder");  // left as it was
  EXPECT_FALSE(fs::exists(dir + "/data/flagpeak.log")) << "a refused run started anyway";
}

TEST_F(CommandLineRun, WritablePlacesAreTakenAndLeftClean) {
  // A data folder that is not there yet is made; /dev/null takes a capture; an
  // existing file is only replaced when the run writes it.
  const std::string data = dir + "/new/nested/data";
  ProcessResult r = RunFlagpeak({"--headless", "--content", Content(), "--scene", "Button", "--frames", "3",
                                 "--data-dir", data, "--audio-out", "/dev/null"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(data + "/flagpeak.log"));
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".flagpeak-probe")) << entry.path();
}

TEST_F(CommandLineRun, HelpListsEveryOption) {
  ProcessResult r = RunFlagpeak({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  for (const char* option : {"--scene NAME", "--headless", "--fixed-dt S", "--frames N", "--data-dir DIR",
                             "--content DIR", "--screenshot FILE", "--audio-out FILE", "--window WxH", "--fullscreen",
                             "--gles", "--debug-draw", "--replay FILE", "--record FILE", "--until-complete", "--until-scene NAME",
                             "--log-level L", "--help"})
    EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
}

// Each run starts a fresh flagpeak.log with time-stamped lines, the earlier runs'
// logs kept beside it; the terminal gets the same texts without the stamps.
TEST_F(CommandLineRun, EachRunLeavesItsOwnStampedLog) {
  const std::string data = dir + "/data";
  for (int run = 0; run < 3; ++run) {
    ProcessResult r = RunFlagpeak({"--headless", "--content", Content(), "--scene", "Nowhere", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 2);
    ASSERT_TRUE(r.err.starts_with("[ERROR] [SCENE] Scene \"Nowhere\" is not in the build list")) << r.err;
  }
  const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [a-z]+ +.*)");
  for (const char* name : {"flagpeak.log", "flagpeak.1.log", "flagpeak.2.log"}) {
    SCOPED_TRACE(name);
    std::ifstream in(data + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" started (process "), std::string::npos) << lines[0];
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Scene \"Nowhere\" is not in the build list") != l.npos; }),
              1);
  }
  EXPECT_FALSE(fs::exists(data + "/flagpeak.3.log"));
}

// ALSA prints its faults (no sound card on this machine, say) itself; they go
// through the log, so --log-level error keeps the terminal to the game's errors.
TEST_F(CommandLineRun, AlsaSpeaksThroughTheLog) {
  const std::vector<std::pair<std::string, std::string>> offscreen{{"SDL_VIDEODRIVER", "offscreen"},
                                                                   {"ASAN_OPTIONS", "detect_leaks=0"}};
  auto windowed = [&](const char* level) {
    return RunFlagpeak({"--content", Content(), "--scene", "Button", "--window", "64x64", "--frames", "3",
                        "--data-dir", dir + "/data", "--log-level", level},
                       offscreen);
  };
  ProcessResult quiet = windowed("error");
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("ALSA lib"), std::string::npos) << quiet.err;
  ProcessResult chatty = windowed("debug");
  ASSERT_EQ(chatty.exitCode, 0) << chatty.err;
  EXPECT_EQ(chatty.err.find("ALSA lib"), std::string::npos) << chatty.err;
  // Where ALSA found no device, its words are in the log, at debug level.
  if (chatty.err.find("[WARN] [AUDIO] No audio device (ALSA") != std::string::npos) {
    EXPECT_NE(chatty.err.find("[DEBUG] [AUDIO] ALSA: "), std::string::npos) << chatty.err;
  }
}

}  // namespace
}  // namespace fp::test
