// The log file: a fresh file each run with the earlier runs' files kept beside it,
// and a time stamp on each line of the file only (sinks get the text as given).

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

namespace fp {
namespace {

namespace fs = std::filesystem;

class LogFile : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testing::TempDir() + "/log_file_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { Log::CloseFile(); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // One run of the game as far as its log goes: open, one message, close.
  void Run(int n, int keep = Log::kKeptEarlierLogs) {
    ASSERT_TRUE(Log::OpenFile(dir + "/flagpeak.log", "run " + std::to_string(n), keep));
    Log::Info("message of run {}", n);
    Log::CloseFile();
  }
  std::string dir;
};

TEST_F(LogFile, EachRunStartsAFreshFileAndKeepsTheEarlierOnes) {
  for (int run = 1; run <= 7; ++run) Run(run);
  // The current run's file and the four before it; runs 1 and 2 are gone.
  const std::pair<const char*, int> kept[] = {{"flagpeak.log", 7},   {"flagpeak.1.log", 6}, {"flagpeak.2.log", 5},
                                              {"flagpeak.3.log", 4}, {"flagpeak.4.log", 3}};
  for (const auto& [name, run] : kept) {
    SCOPED_TRACE(name);
    std::vector<std::string> lines = Lines(fs::path(dir) / name);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with(" info    run " + std::to_string(run))) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" info    message of run " + std::to_string(run))) << lines[1];
  }
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 5u);

  // Keeping none: the one file is simply started again.
  Run(8, 0);
  EXPECT_EQ(Lines(fs::path(dir) / "flagpeak.log").size(), 2u);
  EXPECT_NE(Read(fs::path(dir) / "flagpeak.1.log").find("run 6"), std::string::npos);
}

TEST_F(LogFile, EveryLineOfTheFileHasItsTimeAndSeverityAndSinksTheBareText) {
  using namespace std::chrono;
  const auto before = floor<seconds>(system_clock::now());
  LogCapture capture;
  ASSERT_TRUE(Log::OpenFile(dir + "/flagpeak.log", "header"));
  Log::Warning("[WARN] [LOGIC] Hud template not found");
  Log::Error("[ERROR] [SCENE] Scene \"{}\" is not in the build list", "X");
  Log::CloseFile();
  const auto after = system_clock::now();

  ASSERT_EQ(capture.records().size(), 2u);
  EXPECT_EQ(capture.records()[0].text, "[WARN] [LOGIC] Hud template not found");

  const std::vector<std::string> lines = Lines(dir + "/flagpeak.log");
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamped(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\.\d{3} (debug|info|warning|error) +(.*))");
  const std::string texts[] = {"header", "[WARN] [LOGIC] Hud template not found",
                               "[ERROR] [SCENE] Scene \"X\" is not in the build list"};
  const char* severities[] = {"info", "warning", "error"};
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, stamped)) << lines[i];
    EXPECT_EQ(m[2].str(), severities[i]);
    EXPECT_EQ(m[3].str(), texts[i]);
    // Local time, read back through the same calendar.
    std::tm local{};
    std::istringstream(m[1].str()) >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    local.tm_isdst = -1;
    const auto stamp = system_clock::from_time_t(std::mktime(&local));
    EXPECT_GE(stamp, before) << lines[i];
    EXPECT_LE(stamp, after) << lines[i];
  }
}

TEST_F(LogFile, AnEarlierLogThatCannotMoveIsAppendedTo) {
  Run(1);
  // A folder stands where the earlier log would go, so the current one cannot move there.
  fs::create_directories(dir + "/flagpeak.1.log/inside");
  LogCapture capture;
  Run(2, 1);
  EXPECT_TRUE(capture.Contains("Cannot move the earlier log \"" + dir + "/flagpeak.log\" aside", LogSeverity::Warning));
  const std::vector<std::string> lines = Lines(dir + "/flagpeak.log");
  ASSERT_EQ(lines.size(), 5u);  // run 1, then run 2 with the warning
  EXPECT_TRUE(lines[0].ends_with("run 1"));
  EXPECT_TRUE(lines[2].ends_with("run 2"));
}

TEST_F(LogFile, AContextWithALogFileMarksItsRun) {
  for (int run = 0; run < 2; ++run) {
    EngineConfig config;
    config.dataDir = dir + "/data";
    config.logToFile = true;
    Engine engine(config);
    Log::Info("inside the run");
  }
  for (const char* name : {"flagpeak.log", "flagpeak.1.log"}) {
    std::vector<std::string> lines = Lines(dir + "/data/" + name);
    ASSERT_GE(lines.size(), 2u) << name;
    EXPECT_NE(lines[0].find(std::string(BuildProductName()) + " started (process "), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" inside the run")) << lines[1];
  }
}

}  // namespace
}  // namespace fp
