// --replay, --record, --until-complete and --until-scene through the executable itself: exit
// codes, the files it writes, and a replay clicking a button in a real window
// (SDL's offscreen GL) at two window sizes.

#include "app/Replay.h"
#include "tests/app/RunFlagpeak.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fp::test {
namespace {

std::string Content() { return TestDataFolder() + "/replay"; }

class ReplayRun : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testing::TempDir() + "/replay_run_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // A headless run of the test content with its own data folder.
  ProcessResult Headless(std::vector<std::string> args) {
    std::vector<std::string> all{"--headless", "--content", Content(), "--data-dir", dir + "/data"};
    all.insert(all.end(), args.begin(), args.end());
    return RunFlagpeak(all);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir;
};

TEST_F(ReplayRun, ABadReplayIsRefusedAtStartWithCodeTwo) {
  struct Case {
    std::string text, fault;
  };
  const Case cases[] = {
      {"{ \"version\": 1,\n  \"events\": [ { \"frame\": 1 \n", "line 3, column 1"},
      {R"({ "version": 1, "events": [ { "frame": 1, "type": "down", "x": 0.5, "y": 7 } ] })", "/events/0/y: expected a number from 0 to 1"},
      {R"({ "version": 9, "events": [] })", "/version: version 9 is not one this build reads"},
  };
  for (const Case& c : cases) {
    std::string path = Write("bad.replay", c.text);
    ProcessResult r = Headless({"--scene", "Button", "--replay", path, "--frames", "3"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(path + ": " + c.fault), std::string::npos) << r.err;
  }
  ProcessResult missing = Headless({"--replay", dir + "/none.replay", "--frames", "3"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find(dir + "/none.replay"), std::string::npos) << missing.err;

  // A scene the build list does not have, named by the replay.
  std::string elsewhere = Write("elsewhere.replay", R"({ "version": 1, "scene": "Nowhere", "events": [] })");
  ProcessResult r = Headless({"--replay", elsewhere, "--frames", "3"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Scene \"Nowhere\" of replay \"" + elsewhere + "\" is not in the build list"), std::string::npos) << r.err;
}

TEST_F(ReplayRun, UntilCompleteEndsWithThreeWhenTheFramesRunOut) {
  ProcessResult r = Headless({"--scene", "Button", "--until-complete", "--frames", "4"});
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("no level completed in the 4 frames run"), std::string::npos) << r.err;
  // Without the option the same run succeeds.
  EXPECT_EQ(Headless({"--scene", "Button", "--frames", "4"}).exitCode, 0);
}

// --until-scene: the first level's solution completes it, the next level loads
// behind the transition a second later, and the run ends there with 0; a run
// that never gets there ends with 3; a scene the build list lacks is refused.
TEST_F(ReplayRun, UntilSceneEndsOnceTheSceneIsActive) {
  const std::string game =
      (std::filesystem::path(TestDataFolder()) / ".." / ".." / "content").lexically_normal().string();
  auto run = [&](std::vector<std::string> args) {
    std::vector<std::string> all{"--headless", "--content", game, "--data-dir", dir + "/game", "--scene", "L01"};
    all.insert(all.end(), args.begin(), args.end());
    std::filesystem::remove_all(dir + "/game");
    return RunFlagpeak(all);
  };
  ProcessResult reached = run({"--replay", game + "/Solutions/L01.replay", "--until-scene", "L02", "--frames", "20000"});
  EXPECT_EQ(reached.exitCode, 0) << reached.err;
  const std::string log = Read(dir + "/game/flagpeak.log");
  const size_t first = log.find("[INFO] [SCENE] Loaded \"L01\" (single, active)");
  const size_t second = log.find("[INFO] [SCENE] Loaded \"L02\" (single, active)");
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_NE(second, std::string::npos) << log;
  EXPECT_LT(first, second);
  EXPECT_NE(log.find("Scene \"L02\" reached at frame"), std::string::npos) << log;

  ProcessResult early = run({"--until-scene", "L02", "--frames", "30"});
  EXPECT_EQ(early.exitCode, 3);
  EXPECT_NE(early.err.find("--until-scene: scene \"L02\" was not reached in the 30 frames run"), std::string::npos)
      << early.err;

  ProcessResult unknown = run({"--until-scene", "Nowhere", "--frames", "3"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("Scene \"Nowhere\" of --until-scene is not in the build list"), std::string::npos)
      << unknown.err;
}

TEST_F(ReplayRun, ARecordedReplayRecordsTheSameAgain) {
  const std::string first = dir + "/first.replay", second = dir + "/second.replay";
  ProcessResult a = Headless({"--replay", Content() + "/click.replay", "--record", first, "--frames", "10"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  Expected<Replay> recorded = Replay::Load(first);
  ASSERT_TRUE(recorded) << recorded.error();
  EXPECT_EQ(recorded.value().scene, "Button");  // where the replay started the run
  EXPECT_EQ(recorded.value().screenWidth, 1280);
  const Replay original = Replay::Load(Content() + "/click.replay").value();
  ASSERT_EQ(recorded.value().events.size(), original.events.size());
  for (size_t i = 0; i < original.events.size(); ++i) {
    const Replay::Event &o = original.events[i], &w = recorded.value().events[i];
    EXPECT_EQ(w.frame, o.frame);
    EXPECT_EQ(w.type, o.type);
    EXPECT_NEAR(w.x, o.x, 1.0 / 1280);  // the centre of the pixel it landed on
    EXPECT_NEAR(w.y, o.y, 1.0 / 720);
  }

  ProcessResult b = Headless({"--replay", first, "--record", second, "--frames", "10"});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(Read(second), Read(first));

  ProcessResult c = Headless({"--record", dir + "/no/such/folder/x.replay", "--frames", "1"});
  EXPECT_EQ(c.exitCode, 2);
  EXPECT_NE(c.err.find("no folder"), std::string::npos) << c.err;
}

// Within a frame a recording lists a controller's buttons before its axes.
TEST_F(ReplayRun, ControllerEventsAreRecordedAsTheyWerePlayed) {
  const std::string played = Write("pad.replay", R"({ "version": 1, "scene": "Button", "events": [
    { "frame": 2, "type": "button-down", "button": "A" },
    { "frame": 3, "type": "button-down", "button": "DPadLeft", "controller": 2 },
    { "frame": 3, "type": "axis", "axis": "LeftX", "value": 0.5, "controller": 2 },
    { "frame": 4, "type": "button-up", "button": "A" },
    { "frame": 5, "type": "axis", "axis": "TriggerRight", "value": 1 },
    { "frame": 6, "type": "axis", "axis": "LeftX", "value": 0, "controller": 2 }
  ] })");
  const std::string first = dir + "/first.replay", second = dir + "/second.replay";
  ProcessResult a = Headless({"--replay", played, "--record", first, "--frames", "8"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  const Replay original = Replay::Load(played).value();
  Expected<Replay> recorded = Replay::Load(first);
  ASSERT_TRUE(recorded) << recorded.error();
  ASSERT_EQ(recorded.value().events.size(), original.events.size()) << Read(first);
  for (size_t i = 0; i < original.events.size(); ++i) {
    const Replay::Event &o = original.events[i], &w = recorded.value().events[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(w.frame, o.frame);
    EXPECT_EQ(w.type, o.type);
    EXPECT_EQ(w.controller, o.controller);
    EXPECT_EQ(w.button, o.button);
    EXPECT_EQ(w.axis, o.axis);
    EXPECT_NEAR(w.value, o.value, 1.0 / 32767);  // in SDL's whole axis units
  }
  ProcessResult b = Headless({"--replay", first, "--record", second, "--frames", "8"});
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(Read(second), Read(first));
}

// A drag (a box carried, an elevator lifted) is a press, a move in every frame
// while the button or finger is held, and a release: the recording keeps every
// move, where it landed and in which frame, for the mouse and for a finger.
TEST_F(ReplayRun, ARecordedDragKeepsEveryMove) {
  Replay drag;
  drag.scene = "Button";
  for (Replay::Device device : {Replay::Device::Mouse, Replay::Device::Touch}) {
    const int first = device == Replay::Device::Mouse ? 5 : 30;
    Replay::Event e;
    e.device = device;
    e.type = Replay::Type::Down;
    e.frame = first;
    e.x = 0.3, e.y = 0.25;
    drag.events.push_back(e);
    e.type = Replay::Type::Move;
    for (int k = 1; k <= 12; ++k) {
      e.frame = first + k;
      e.x = 0.3 + 0.025 * k, e.y = 0.25 + 0.04 * k;  // up the screen and right, some 30 pixels a frame
      drag.events.push_back(e);
    }
    e.type = Replay::Type::Up;
    e.frame = first + 16;  // held still for a few frames before the release
    drag.events.push_back(e);
  }
  const std::string played = Write("drag.replay", drag.ToText());
  const std::string first = dir + "/first.replay", second = dir + "/second.replay";
  ASSERT_EQ(Headless({"--replay", played, "--record", first, "--frames", "60"}).exitCode, 0);
  Expected<Replay> recorded = Replay::Load(first);
  ASSERT_TRUE(recorded) << recorded.error();
  ASSERT_EQ(recorded.value().events.size(), drag.events.size());
  for (size_t i = 0; i < drag.events.size(); ++i) {
    const Replay::Event &o = drag.events[i], &w = recorded.value().events[i];
    EXPECT_EQ(w.frame, o.frame) << i;
    EXPECT_EQ(w.type, o.type) << i;
    EXPECT_EQ(w.device, o.device) << i;
    EXPECT_EQ(w.pointer, o.pointer) << i;
    EXPECT_NEAR(w.x, o.x, 1.0 / 1280) << i;
    EXPECT_NEAR(w.y, o.y, 1.0 / 720) << i;
  }
  ASSERT_EQ(Headless({"--replay", first, "--record", second, "--frames", "60"}).exitCode, 0);
  EXPECT_EQ(Read(second), Read(first));
}

// The flag the button shows is red over the whole screen; the camera's sky is blue.
bool FlagShown(const std::string& png, int* width, int* height) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
  if (!px) {
    ADD_FAILURE() << "cannot read " << png;
    return false;
  }
  *width = w, *height = h;
  const unsigned char* p = px + 4 * ((h / 4) * w + w / 4);  // upper-left quarter, away from the button
  bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
  bool sky = p[2] > 150 && p[0] < 100;
  stbi_image_free(px);
  EXPECT_TRUE(red || sky) << "neither the flag nor the sky at the probe of " << png;
  return red;
}

TEST_F(ReplayRun, AReplayClicksTheButtonInAWindowOfAnySize) {
  const std::vector<std::pair<std::string, std::string>> offscreen{{"SDL_VIDEODRIVER", "offscreen"},
                                                                   {"ASAN_OPTIONS", "detect_leaks=0"}};
  for (const char* size : {"320x200", "200x320"}) {
    for (bool replay : {true, false}) {
      SCOPED_TRACE(testing::Message() << size << (replay ? " with" : " without") << " the replay");
      std::string png = dir + "/" + size + (replay ? "_replay" : "") + ".png";
      std::vector<std::string> args{"--content", Content(), "--scene", "Button", "--window", size, "--frames", "10",
                                    "--data-dir", dir + "/data", "--screenshot", png};
      if (replay) args.insert(args.end(), {"--replay", Content() + "/click.replay"});
      ProcessResult r = RunFlagpeak(args, offscreen);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      int w = 0, h = 0;
      EXPECT_EQ(FlagShown(png, &w, &h), replay);
      EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), size);
    }
  }
}

}  // namespace
}  // namespace fp::test
