// flagpeak-validate-levels over a copy of the game's content whose first level
// is changed so that the solver finds it trivial (the gate left open: planting
// the flag is the one action) or unsolvable (the gate's far side locked too,
// with one key for two locks); the level as shipped passes with its figures.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

ToolRun Validate(const std::string& content) {
  const std::string command = std::string(FLAGPEAK_VALIDATE_LEVELS) + " --content " + content +
                              " --scene L01 --skip-solutions 2>&1";
  ToolRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The `occurrence`-th (from 0) `from` in `text` replaced by `to`.
std::string ReplaceNth(std::string text, const std::string& from, const std::string& to, int occurrence) {
  size_t at = text.find(from);
  for (int i = 0; i < occurrence && at != std::string::npos; ++i) at = text.find(from, at + 1);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ValidateLevelsPuzzle, FailsALevelTheSolverFindsTrivialOrUnsolvable) {
  std::string dir = (fs::temp_directory_path() / "flagpeak-solver-content-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const fs::path content = fs::path(dir) / "content";
  fs::copy(FLAGPEAK_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path level = content / "Scenes/Levels/L01.json";
  const std::string shipped = Read(level);
  // The gate is the first door of the scene, its hidden far side the second.
  ASSERT_NE(shipped.find("\"m_IsLocked\": true"), std::string::npos);

  ToolRun ok = Validate(content.string());
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_NE(ok.out.find("L01: ok (plan 3, decision points 0, dead ends 0"), std::string::npos) << ok.out;

  std::ofstream(level) << ReplaceNth(shipped, "\"m_IsLocked\": true", "\"m_IsLocked\": false", 0);
  ToolRun trivial = Validate(content.string());
  EXPECT_EQ(trivial.exitCode, 1) << trivial.out;
  EXPECT_NE(trivial.out.find("the solver finds it trivial: one action, plant the flag at Flag Place"),
            std::string::npos)
      << trivial.out;

  std::ofstream(level) << ReplaceNth(shipped, "\"m_IsLocked\": false", "\"m_IsLocked\": true", 0);
  ToolRun stuck = Validate(content.string());
  EXPECT_EQ(stuck.exitCode, 1) << stuck.out;
  EXPECT_NE(stuck.out.find("the solver finds no way to plant the flag"), std::string::npos) << stuck.out;

  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
