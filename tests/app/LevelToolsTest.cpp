// The level tools of tools/levels: the validator reports each fault of the
// broken test levels (tests/data/levels), and the replay maker projects taps
// through a level's camera into a replay the game reads.

#include "app/Replay.h"
#include "tests/app/RunFlagpeak.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fp::test {
namespace {

std::string Levels() { return TestDataFolder() + "/levels"; }

ProcessResult Validate(std::vector<std::string> args) {
  std::vector<std::string> all{"--flagpeak", FLAGPEAK_EXE};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(FLAGPEAK_VALIDATE_LEVELS, all);
}

TEST(ValidateLevels, ReportsEveryFaultOfEveryLevelAndFails) {
  ProcessResult r = Validate({"--content", Levels()});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  const std::string& out = r.out;
  for (const char* line : {
           "LKeyless: FAILED",
           "no hero: no active object is tagged \"Player\"",
           "key \"Silver Key\" (id 4) opens no door: no Door has id 4",
           "/Solutions/LKeyless.replay",  // no solution
           "LBadRef: FAILED",
           "no object with id 99 in this file; the reference reads as null",
           "no active GameLogic (the level controller)",
           "bad solution replay: ",
           "/events/0/x: expected a number from 0 to 1, not 2",
           "LNoFloor: FAILED",
           "the navigation mesh is empty",
           "key \"Any Key\" opens any door, but the scene has none",
           "3 level scenes, 3 failed",
       })
    EXPECT_NE(out.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << out;
  // What is right is not reported: LKeyless has its controller and a walkable mesh,
  // LNoFloor its hero, and the non-level scene "Title" is not checked.
  const std::string keyless = out.substr(0, out.find("LBadRef:"));
  EXPECT_EQ(keyless.find("GameLogic (the level controller)"), std::string::npos) << keyless;
  EXPECT_EQ(keyless.find("navigation mesh"), std::string::npos) << keyless;
  EXPECT_EQ(out.substr(out.find("LNoFloor:")).find("no hero"), std::string::npos) << out;
  EXPECT_EQ(out.find("Title"), std::string::npos) << out;
}

TEST(ValidateLevels, NamedScenesAndContentWithoutLevels) {
  ProcessResult one = Validate({"--content", Levels(), "--scene", "LNoFloor"});
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_NE(one.out.find("1 level scenes, 1 failed"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("LKeyless"), std::string::npos) << one.out;

  ProcessResult notALevel = Validate({"--content", Levels(), "--scene", "Title"});
  EXPECT_EQ(notALevel.exitCode, 2);
  EXPECT_NE(notALevel.err.find("\"Title\" is not a level scene of the build list"), std::string::npos) << notALevel.err;

  // The replay test content lists no level scene: nothing to check, said so.
  const std::string noLevels = TestDataFolder() + "/replay";
  ProcessResult none = Validate({"--content", noLevels});
  EXPECT_EQ(none.exitCode, 0) << none.out << none.err;
  EXPECT_NE(none.out.find("no level scenes in the build list"), std::string::npos) << none.out;
  EXPECT_EQ(Validate({"--content", noLevels, "--require-levels"}).exitCode, 1);

  EXPECT_EQ(Validate({"--content", TestDataFolder() + "/no-such-content"}).exitCode, 2);
}

class MakeReplay : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testing::TempDir() + "/make_replay_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ProcessResult Make(const std::string& taps) {
    std::ofstream(dir + "/taps.json") << taps;
    return RunProgram(FLAGPEAK_MAKE_REPLAY, {"--content", Levels(), dir + "/taps.json", dir + "/out.replay"});
  }
  std::string dir;
};

TEST_F(MakeReplay, ProjectsObjectsAndPointsThroughTheLevelCamera) {
  ProcessResult r = Make(R"({ "scene": "LKeyless", "start": 10, "hold": 3, "wait": 20,
    "taps": [ { "point": [0, 0, 0] },
              { "object": "Silver Key", "wait": 40, "comment": "the key" },
              { "screen": [0.9, 0.8] } ] })");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Expected<Replay> made = Replay::Load(dir + "/out.replay");
  ASSERT_TRUE(made) << made.error();
  const Replay& p = made.value();
  EXPECT_EQ(p.scene, "LKeyless");
  EXPECT_EQ(p.screenWidth, 1280);
  EXPECT_EQ(p.screenHeight, 720);
  ASSERT_EQ(p.events.size(), 9u);  // move, down and up per tap
  const Replay::Type kinds[] = {Replay::Type::Move, Replay::Type::Down, Replay::Type::Up};
  const int frames[] = {10, 10, 13, 30, 30, 33, 70, 70, 73};
  for (size_t i = 0; i < p.events.size(); ++i) {
    EXPECT_EQ(p.events[i].type, kinds[i % 3]) << i;
    EXPECT_EQ(p.events[i].frame, frames[i]) << i;
    EXPECT_EQ(p.events[i].device, Replay::Device::Mouse) << i;
    EXPECT_EQ(p.events[i].x, p.events[i - i % 3].x) << i;  // a tap does not move
  }
  // The camera looks straight at the origin; the key lies right of it and further away, so higher up.
  EXPECT_NEAR(p.events[0].x, 0.5, 1e-4);
  EXPECT_NEAR(p.events[0].y, 0.5, 1e-4);
  EXPECT_GT(p.events[3].x, 0.55);
  EXPECT_GT(p.events[3].y, 0.52);
  EXPECT_EQ(p.events[4].comment, "tap 2: object Silver Key (the key)");
  EXPECT_NEAR(p.events[6].x, 0.9, 1e-6);
  EXPECT_NEAR(p.events[6].y, 0.8, 1e-6);

  // The same taps as touches, on a taller screen: no hover moves, and the origin stays centred.
  r = Make(R"({ "scene": "LKeyless", "device": "touch", "screen": [720, 1280],
    "taps": [ { "point": [0, 0, 0] }, { "object": "GameLogic/Floor", "offset": [0, 0.15, 0] } ] })");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Replay touch = Replay::Load(dir + "/out.replay").value();
  ASSERT_EQ(touch.events.size(), 4u);
  EXPECT_EQ(touch.screenWidth, 720);
  EXPECT_EQ(touch.events[0].device, Replay::Device::Touch);
  EXPECT_EQ(touch.events[0].type, Replay::Type::Down);
  EXPECT_EQ(touch.events[0].frame, 30);  // the defaults: start 30, hold 2, wait 60
  EXPECT_EQ(touch.events[1].frame, 32);
  EXPECT_EQ(touch.events[2].frame, 90);
  EXPECT_NEAR(touch.events[0].x, 0.5, 1e-4);
  EXPECT_NEAR(touch.events[0].y, 0.5, 1e-4);
  EXPECT_NEAR(touch.events[2].y, 0.5, 1e-4);  // the floor's top centre is the origin too
}

TEST_F(MakeReplay, RefusesTapsItCannotPlace) {
  struct Case {
    const char* taps;
    const char* fault;
  };
  const Case cases[] = {
      {R"({ "scene": "LKeyless", "taps": [ { "object": "Nope" } ] })", "no active object \"Nope\" in the scene"},
      {R"({ "scene": "LKeyless", "taps": [ { "object": "Pebble" } ] })", "2 active objects are \"Pebble\""},
      {R"({ "scene": "LKeyless", "taps": [ { "point": [0, 0, -20] } ] })", "tap 1 (point (0, 0, -20)) is off the screen"},
      {R"({ "scene": "LKeyless", "taps": [ { "point": [30, 0, 0] } ] })", "is off the screen"},
      {R"({ "scene": "LKeyless", "taps": [ { "point": [0, 0, 0], "screen": [0.5, 0.5] } ] })",
       "/taps/0: a tap has exactly one of \"object\", \"point\" and \"screen\""},
      {R"({ "scene": "LKeyless", "hold": 5, "wait": 5, "taps": [ { "point": [0, 0, 0] } ] })",
       "/wait: expected a whole number from 6 to"},
      {R"({ "scene": "LKeyless", "taps": [] })", "/taps: expected a list of at least one tap"},
      {R"({ "scene": "Nowhere", "taps": [ { "point": [0, 0, 0] } ] })", "scene \"Nowhere\" did not load"},
      {R"({ "scene": "LKeyless", "taps": [ )", "line 1, column 34: syntax error"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Make(c.taps);
    EXPECT_EQ(r.exitCode, 1) << c.taps;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << c.taps << "\n" << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.replay"));
}

}  // namespace
}  // namespace fp::test
