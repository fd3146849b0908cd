// The game's menus from the keyboard, through the executable: the menu's first
// button has the focus as the menus open, so Return alone presses it and the
// first level loads; the first arrow press moves on from it.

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
                      "--until-scene", "L01", "--frames", "200", "--log-level", "info"});
}

TEST(MenuKeysRun, ReturnAloneStartsTheGame) {
  ProcessResult r = RunKeys("return", R"(
    { "frame": 40, "type": "key-down", "key": "Return" }, { "frame": 41, "type": "key-up", "key": "Return" })");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Down leaves the first button for the first package: Return opens its level
// selector, Escape closes it (its Back, the top back button) and hands the keys
// back to the first button, and Return there starts the game.
TEST(MenuKeysRun, DownReturnEscapeReturnGoesThroughTheSelectorAndBack) {
  ProcessResult r = RunKeys("selector_back", R"(
    { "frame": 30, "type": "key-down", "key": "DownArrow" }, { "frame": 31, "type": "key-up", "key": "DownArrow" },
    { "frame": 40, "type": "key-down", "key": "Return" }, { "frame": 41, "type": "key-up", "key": "Return" },
    { "frame": 70, "type": "key-down", "key": "Escape" }, { "frame": 71, "type": "key-up", "key": "Escape" },
    { "frame": 90, "type": "key-down", "key": "Return" }, { "frame": 91, "type": "key-up", "key": "Return" })");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string log = r.out + r.err;
  EXPECT_NE(log.find("Escape pressed, invoking Button(\"Back\").onClick event"), std::string::npos) << log;
  EXPECT_EQ(log.find("Escape pressed, invoking Button(\"Quit\")"), std::string::npos) << log;
}

}  // namespace
}  // namespace fp::test
