// The level tools of tools/levels: the validator reports each fault of the
// broken test levels (tests/data/levels), and the replay maker projects taps
// through a level's camera into a replay the game reads.

#include "app/Replay.h"
#include "tests/app/RunFlagpeak.h"

#include <gtest/gtest.h>

#include <cmath>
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
           "LPieces: FAILED",
           "box \"Crate\" is on layer 0",
           "box \"Crate\" needs a Rigidbody and a solid collider",
           "switch \"Idle Toggle\" drives nothing",
           "switch \"Plate\" drives doors but shows no symbol",
           "Solutions/LPieces.replay carries \"Ghost\", but no active object of the scene has that name",
           "Solutions/LPieces.replay drags \"Crate\", but it has no Elevator component",
           "Solutions/LPieces.replay drags \"Switched Lift\", but a switch drives that elevator and it ignores drags",
           "4 level scenes, 4 failed",
       })
    EXPECT_NE(out.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << out;
  // What is right is not reported: LKeyless has its controller and a walkable mesh,
  // LNoFloor its hero, and the non-level scene "Title" is not checked.
  const std::string keyless = out.substr(0, out.find("LBadRef:"));
  EXPECT_EQ(keyless.find("GameLogic (the level controller)"), std::string::npos) << keyless;
  EXPECT_EQ(keyless.find("navigation mesh"), std::string::npos) << keyless;
  EXPECT_EQ(out.substr(out.find("LNoFloor:")).find("no hero"), std::string::npos) << out;
  EXPECT_EQ(out.find("Title"), std::string::npos) << out;
  // The crate is a box, so carrying it is right; the plate drives real pieces.
  const std::string pieces = out.substr(out.find("LPieces:"));
  EXPECT_EQ(pieces.find("carries \"Crate\""), std::string::npos) << pieces;
  EXPECT_EQ(pieces.find("switch \"Plate\": "), std::string::npos) << pieces;
  EXPECT_EQ(pieces.find("drives nothing", pieces.find("Idle Toggle") + 30), std::string::npos) << pieces;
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

// Where a world point shows on the 1280 x 720 screen of the test scenes' camera
// (8 up, 8 back, pitched 45 degrees, a vertical field of view of 60), 0..1 from
// the bottom left; and the ray back through a screen point. Worked out here, not
// through the engine, so that the tool's own projection is what is checked.
struct TestCamera {
  const double c = std::sqrt(0.5), t = std::tan(M_PI / 6), aspect = 1280.0 / 720.0;
  const double pos[3] = {0, 8, -8}, fwd[3] = {0, -c, c}, up[3] = {0, c, c};
  void Screen(const double w[3], double& x, double& y) const {
    double d[3] = {w[0] - pos[0], w[1] - pos[1], w[2] - pos[2]};
    double z = d[0] * fwd[0] + d[1] * fwd[1] + d[2] * fwd[2];
    double u = d[0] * up[0] + d[1] * up[1] + d[2] * up[2];
    x = 0.5 + d[0] / (z * t * aspect) / 2;
    y = 0.5 + u / (z * t) / 2;
  }
  void Ray(double x, double y, double dir[3]) const {
    const double a = (2 * x - 1) * t * aspect, b = (2 * y - 1) * t;
    for (int i = 0; i < 3; ++i) dir[i] = fwd[i] + b * up[i] + (i == 0 ? a : 0);
  }
};

TEST_F(MakeReplay, ACarryEndsWithTheBoxHeldOverItsTarget) {
  ProcessResult r = Make(R"({ "scene": "Pieces", "taps": [
      { "drag": "Crate", "to": { "object": "Plate" }, "comment": "onto the plate" },
      { "drag": "Crate", "to": { "point": [-1, 0, 0] }, "frames": 5, "settle": 10, "wait": 40 },
      { "point": [0, 0, 0] } ] })");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Replay p = Replay::Load(dir + "/out.replay").value();
  // A carry: hover, press, 20 moves, 30 frames at rest, release; then the second
  // carry of 5 moves and 10 at rest, and the tap.
  ASSERT_EQ(p.events.size(), 23u + 8u + 3u);
  EXPECT_EQ(p.events[1].type, Replay::Type::Down);
  EXPECT_EQ(p.events[1].frame, 30);
  EXPECT_EQ(p.events[1].comment, "step 1: carry \"Crate\" to object Plate (onto the plate)");
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(p.events[1 + k].type, Replay::Type::Move) << k;
    EXPECT_EQ(p.events[1 + k].frame, 30 + k) << k;
  }
  EXPECT_EQ(p.events[22].type, Replay::Type::Up);
  EXPECT_EQ(p.events[22].frame, 30 + 20 + 30);

  const TestCamera cam;
  double x, y;
  const double crate[3] = {-2, 0.4, 0}, plate[3] = {0, 0, 1};
  cam.Screen(crate, x, y);  // the crate rests where the scene put it (within a hair)
  EXPECT_NEAR(p.events[1].x, x, 1e-3);
  EXPECT_NEAR(p.events[1].y, y, 1e-3);
  // The finger ends the finger offset (0.5 cm at 150 dpi: 29.5 pixels) under
  // where the plate shows, so that the box is held over the plate.
  cam.Screen(plate, x, y);
  EXPECT_NEAR(p.events[22].x, x, 1e-4);
  EXPECT_NEAR(p.events[22].y, y - 0.5 * 0.393701 * 150 / 720, 1e-4);
  EXPECT_EQ(p.events[21].x, p.events[22].x);

  // The second carry picks the crate up where the first left it: over the
  // plate, as high as it stood.
  const Replay::Event& again = p.events[24];
  EXPECT_EQ(again.type, Replay::Type::Down);
  EXPECT_EQ(again.frame, 30 + 20 + 30 + 60);  // the default wait: moves, rest, then the file's wait
  const double landed[3] = {0, 0.4, 1};
  cam.Screen(landed, x, y);
  EXPECT_NEAR(again.x, x, 1e-3);
  EXPECT_NEAR(again.y, y, 1e-3);
  EXPECT_EQ(p.events[30].frame, again.frame + 5 + 10);
  EXPECT_EQ(p.events[32].frame, again.frame + 40);  // the tap after it, at the step's own wait
}

TEST_F(MakeReplay, ALiftEndsWhereTheElevatorRisesToItsTarget) {
  ProcessResult r = Make(R"({ "scene": "Pieces", "device": "touch", "taps": [
      { "drag": { "object": "Lift" }, "to": { "object": "Lift", "offset": [0, 1.5, 0] }, "frames": 10 },
      { "drag": "Lift/Handle", "to": { "point": [0, 0, 0] }, "frames": 10 } ] })");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Replay p = Replay::Load(dir + "/out.replay").value();
  ASSERT_EQ(p.events.size(), 2 * 12u);  // press, 10 moves, release; twice
  EXPECT_EQ(p.events[0].comment, "step 1: drag \"Lift\" to the height of object Lift");
  EXPECT_EQ(p.events[12].comment, "step 2: drag \"Lift\" to the height of a point");
  EXPECT_EQ(p.events[11].frame, 30 + 10 + 2);  // not a carry: it rests `hold` frames

  const TestCamera cam;
  // The first move is 12 pixels straight up, past the drag threshold; there the
  // elevator takes its anchor on the deck (its top at y 0).
  EXPECT_NEAR(p.events[1].x, p.events[0].x, 1e-6);
  EXPECT_NEAR(p.events[1].y - p.events[0].y, 12.0 / 720, 1e-5);
  double dir[3];
  cam.Ray(p.events[1].x, p.events[1].y, dir);
  const double s = -cam.pos[1] / dir[1];
  const double anchor[3] = {cam.pos[0] + s * dir[0], 0, cam.pos[2] + s * dir[2]};
  // The finger's last ray meets the camera-facing plane through the anchor 1.5 higher.
  auto heightOnPlane = [&](const Replay::Event& e) {
    double d[3];
    cam.Ray(e.x, e.y, d);
    const double num = (anchor[1] - cam.pos[1]) * cam.fwd[1] + (anchor[2] - cam.pos[2]) * cam.fwd[2] +
                       (anchor[0] - cam.pos[0]) * cam.fwd[0];
    const double k = num / (d[0] * cam.fwd[0] + d[1] * cam.fwd[1] + d[2] * cam.fwd[2]);
    return cam.pos[1] + k * d[1] - anchor[1];
  };
  EXPECT_NEAR(heightOnPlane(p.events[10]), 1.5, 0.02);
  // The second drag presses the handle where the lift now stands (1.5 up) and
  // brings the deck back down to y 0: the finger goes down the screen.
  const double handle[3] = {2, 1.5, 1.5};
  double x, y;
  cam.Screen(handle, x, y);
  EXPECT_NEAR(p.events[12].x, x, 1e-4);
  EXPECT_NEAR(p.events[12].y, y, 1e-4);
  EXPECT_LT(p.events[13].y, p.events[12].y);
  EXPECT_LT(p.events[22].y, p.events[13].y);
}

TEST_F(MakeReplay, RefusesDragsItCannotAim) {
  struct Case {
    const char* taps;
    const char* fault;
  };
  const Case cases[] = {
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Crate" } ] })", "/taps/0: a drag needs \"to\""},
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Crate", "to": "Plate", "point": [0, 0, 0] } ] })",
       "/taps/0/point: not a member here"},
      {R"({ "scene": "Pieces", "taps": [ { "object": "Plate", "frames": 3 } ] })", "/taps/0/frames: not a member here"},
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Crate", "to": { "point": [0, 0, 14] } } ] })",
       "step 1 (carry \"Crate\" to a point): the target shows at"},
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Crate", "to": "Plate", "frames": 20, "settle": 30, "wait": 50 } ] })",
       "/taps/0/wait: 50 frames do not cover the drag's 20 frames of moves and 30 of rest"},
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Lift", "to": { "point": [0, 0, 0] } } ] })",
       "step 1 (drag \"Lift\" to the height of a point): the elevator is at that height already"},
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Lift", "to": "Plate", "frames": 1 } ] })",
       "an elevator drag needs 2 frames of moves at least"},
      {R"({ "scene": "Pieces", "taps": [ { "drag": "Nope", "to": "Plate" } ] })", "no active object \"Nope\" in the scene"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Make(c.taps);
    EXPECT_EQ(r.exitCode, 1) << c.taps;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << c.taps << "\n" << r.err;
  }
}

}  // namespace
}  // namespace fp::test
