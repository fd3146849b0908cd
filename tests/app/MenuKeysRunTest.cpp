// The game's menus from the keyboard, through the executable: the first arrow
// press gives the focus to the menu's first button, Return presses it and the
// first level loads. Return alone (nothing focused yet) presses nothing.

#include "tests/app/RunFlagpeak.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fp::test {
namespace {

std::string GameContent() { return TestDataFolder() + "/../../content"; }

ProcessResult RunKeys(const std::string& name, const std::string& events) {
  std::string dir = testing::TempDir() + "/menu_keys_" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string replay = dir + "/keys.replay";
  std::ofstream(replay) << R"({ "version": 1, "scene": "Menus_Mobile", "screen": [1280, 720], "events": [)" << events
                        << "] }";
  return RunFlagpeak({"--headless", "--content", GameContent(), "--data-dir", dir + "/data", "--replay", replay,
                      "--until-scene", "L01", "--frames", "200"});
}

TEST(MenuKeysRun, DownThenReturnStartsTheGame) {
  ProcessResult r = RunKeys("down_return", R"(
    { "frame": 30, "type": "key-down", "key": "DownArrow" }, { "frame": 31, "type": "key-up", "key": "DownArrow" },
    { "frame": 40, "type": "key-down", "key": "Return" }, { "frame": 41, "type": "key-up", "key": "Return" })");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MenuKeysRun, ReturnWithNothingFocusedPressesNothing) {
  ProcessResult r = RunKeys("return", R"(
    { "frame": 40, "type": "key-down", "key": "Return" }, { "frame": 41, "type": "key-up", "key": "Return" })");
  EXPECT_EQ(r.exitCode, 3) << r.err;
}

}  // namespace
}  // namespace fp::test
