// Replays played into a context set up as the executable sets up a headless run
// (the player before the input service, the recorder after it), recording from
// synthetic SDL input, and --until-complete's watch.

#include "app/CompletionWatch.h"
#include "app/EngineSetup.h"
#include "app/Replay.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/SdlKeyCode.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/input/InputState.h"
#include "game/level/LevelCompletion.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fp::test {
namespace {

// Falls back to a path relative to the working directory, so without the environment variable the
// tests must start in the folder that holds tests/data.
std::string TestData() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return d ? d : "tests/data";
}

// A headless context with the executable's services, optionally playing and recording.
class ReplayWorld {
public:
  // With an empty contentDir the world gets a bare scene named "Synthetic"; with one, the scenes
  // are left to the content. The replay is taken by value because it is moved into the player, so
  // a caller that plays one replay several times passes a copy.
  ReplayWorld(int widthPx, int heightPx, std::optional<Replay> replay, std::string contentDir = {},
              std::string recordPath = {})
      : world_(Options(contentDir)) {
    AssetDatabase::Install(world_.engine());
    // The player has to be added before the devices and the recorder after them, as in the
    // executable. Swapping these steps would test an order the program does not run.
    if (replay) player_ = world_.engine().AddService(std::make_unique<ReplayPlayer>(std::move(*replay), "test"));
    InstallHeadlessDevices(world_.engine(), widthPx, heightPx);
    if (!recordPath.empty())
      recorder_ = world_.engine().AddService(std::make_unique<ReplayRecorder>(recordPath, "Synthetic"));
    // Comes last, once the player, the devices and the recorder are in place.
    InstallFrameServices(world_.engine(), false);
    if (contentDir.empty()) world_.AddScene("Synthetic");
  }

  TestWorld& world() { return world_; }
  InputService& input() { return *InputService::Current(); }
  const InputState& state() { return input().state(); }
  ReplayPlayer* player() { return player_; }
  ReplayRecorder* recorder() { return recorder_; }

private:
  // Static because it runs in the initializer list, before any member of this object exists.
  static WorldOptions Options(const std::string& contentDir) {
    WorldOptions o;
    o.contentDir = contentDir;
    return o;
  }
  TestWorld world_;
  // Raw pointers to services whose ownership went to the engine. They stay null when the
  // constructor got no replay or no record path, so a test may use them only after asking for the
  // matching service.
  ReplayPlayer* player_ = nullptr;
  ReplayRecorder* recorder_ = nullptr;
};

// ---- The UI button of tests/data/replay ----------------------------------------------

GameObject* Flag() {
  // Looks the object up afresh on each call and gives null if either level is missing. The tests
  // rely on this finding Flag while it is still inactive, which is its state until the click.
  GameObject* ui = GameObject::Find("UI");
  Transform* t = ui ? ui->transform()->Find("Flag") : nullptr;
  return t ? t->gameObject() : nullptr;
}

TEST(ReplayPlay, ClicksTheButtonAtAnyScreenSize) {
  const std::string content = TestData() + "/replay";
  Expected<Replay> click = Replay::Load(content + "/click.replay");
  ASSERT_TRUE(click) << click.error();
  // One replay file has to fit landscape, portrait and odd sizes, because its positions are
  // fractions of the screen and not pixels.
  for (auto [w, h] : {std::pair{1280, 720}, {640, 360}, {720, 1280}, {333, 201}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    // A fresh world for each size, since the flag stays active once the button has been clicked.
    ReplayWorld rw(w, h, click.value(), content);
    ASSERT_TRUE(rw.world().Start("Button"));
    ASSERT_NE(Flag(), nullptr);
    rw.world().Step(5);  // moved and pressed; the release comes at frame 6
    // The press alone must not act. With the flag still inactive here, the check after the next
    // step ties the activation to the release in frame 6.
    EXPECT_FALSE(Flag()->activeSelf());
    EXPECT_TRUE(rw.state().Held(KeyCode::Mouse0));
    rw.world().Step(1);
    EXPECT_TRUE(Flag()->activeSelf()) << "the click at frame 6 did not reach the button";
    EXPECT_TRUE(rw.player()->finished());
    // "test" is the name ReplayWorld gives its player.
    EXPECT_TRUE(rw.world().log().Contains("\"test\": all 3 events played by frame 6"));
  }
}

TEST(ReplayPlay, AClickBesideTheButtonDoesNothing) {
  const std::string content = TestData() + "/replay";
  Replay miss = Replay::Load(content + "/click.replay").value();
  // Moves the whole click sideways and keeps its height, so the horizontal miss is what keeps the
  // button from reacting.
  for (Replay::Event& e : miss.events) e.x = 0.55;  // just left of the button (0.6..0.9)
  ReplayWorld rw(1280, 720, miss, content);
  ASSERT_TRUE(rw.world().Start("Button"));
  // Two frames past the release, so a click that took effect late would still be seen.
  rw.world().Step(8);
  EXPECT_FALSE(Flag()->activeSelf());
}

// ---- Keys ------------------------------------------------------------------------------

TEST(ReplayPlay, EveryReplayableKeyReachesTheInputStateAsItself) {
  Replay r;
  std::vector<KeyCode> keys;
  // Starts above zero and stops before the mouse buttons, then keeps the codes that have an SDL
  // key to stand for them.
  for (int v = 1; v < int(KeyCode::Mouse0); ++v)
    if (SdlKeyCodeFor(KeyCode(v))) keys.push_back(KeyCode(v));
  // Without this an empty key table would pass, as the loops below would have nothing to check.
  ASSERT_GT(keys.size(), 100u);
  for (KeyCode k : keys) {
    Replay::Event e;
    e.frame = 1;
    e.type = Replay::Type::KeyDown;
    e.key = k;
    r.events.push_back(e);
    e.frame = 2;
    e.type = Replay::Type::KeyUp;
    r.events.push_back(e);
  }
  // The loop above pushed down and up in pairs, so the frames run 1, 2, 1, 2. Sorting puts the
  // presses before the releases. The sort is not stable, but a key has one event per frame, so the
  // order among equal frames does not matter.
  std::sort(r.events.begin(), r.events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  ReplayWorld rw(800, 600, r);
  ASSERT_TRUE(rw.world().Start());
  // The whole set goes down in this one step, so keys that share a slot or overwrite one another
  // would show up in the loop below.
  rw.world().Step();
  for (KeyCode k : keys) EXPECT_TRUE(rw.state().Down(k)) << KeyCodeName(k);
  rw.world().Step();
  for (KeyCode k : keys) EXPECT_TRUE(rw.state().Up(k)) << KeyCodeName(k);
}

// ---- Controllers ------------------------------------------------------------------------

TEST(ReplayPlay, ControllerButtonsAndSticksReachTheNamedButtonsAndAxes) {
  // Events without a "controller" are expected on controller 1. DPadDown of controller 3 is never
  // released, which the last step depends on.
  Expected<Replay> r = Replay::Parse(R"({ "version": 1, "events": [
    { "frame": 2, "type": "button-down", "button": "A" },
    { "frame": 3, "type": "button-up", "button": "A" },
    { "frame": 4, "type": "axis", "axis": "LeftX", "value": -1 },
    { "frame": 5, "type": "axis", "axis": "LeftX", "value": 0 },
    { "frame": 5, "type": "button-down", "button": "B", "controller": 2 },
    { "frame": 6, "type": "button-down", "button": "DPadDown", "controller": 3 },
    { "frame": 7, "type": "axis", "axis": "LeftY", "value": -0.6 }
  ] })");
  ASSERT_TRUE(r) << r.error();
  ReplayWorld rw(800, 600, r.value(), TestData() + "/platform/content");
  ASSERT_TRUE(rw.world().Start());
  rw.world().Step();  // frame 1: nothing yet
  EXPECT_FALSE(Input::GetButton("Submit"));
  // One step plays one frame, so the second call reaches the events of frame 2. Adding or removing
  // a step shifts the checks that follow.
  rw.world().Step();
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  EXPECT_TRUE(Input::GetKey(KeyCode::Joystick1Button0));
  rw.world().Step();
  EXPECT_TRUE(Input::GetButtonUp("Submit"));
  rw.world().Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  // Pushing the stick also counts as pressing the button of the same name in that frame.
  EXPECT_TRUE(Input::GetButtonDown("Horizontal"));
  // Frame 5 carries events of two controllers: the stick of the first returns to rest while button
  // B of the second triggers Cancel.
  rw.world().Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_TRUE(Input::GetKey(KeyCode::Joystick2Button1));
  rw.world().Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1) << "the d-pad of controller 3";
  EXPECT_TRUE(Input::GetButtonDown("Vertical"));
  rw.world().Step();
  // The value passes through SDL's 16-bit axis units, which are about 3e-5 apart, so -0.6 comes
  // back slightly off and is compared within 1e-4.
  EXPECT_NEAR(rw.state().ControllerAxis(1, 1), -0.6f, 1e-4);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1) << "the d-pad is further over than the stick";
}

TEST(ReplayPlay, EveryControllerButtonReachesTheInputStateAsItself) {
  Replay r;
  for (int b = 0; b < kControllerButtonCount; ++b) {
    Replay::Event e;
    e.frame = 1;
    e.type = Replay::Type::ButtonDown;
    e.button = b;
    // Spreads the buttons over the controllers: button 0 goes to controller 1, and the count
    // starts over after kMaxController. The check below repeats this formula, so the two must
    // change together.
    e.controller = 1 + b % Replay::kMaxController;
    r.events.push_back(e);
  }
  ReplayWorld rw(800, 600, r);
  ASSERT_TRUE(rw.world().Start());
  rw.world().Step();
  for (int b = 0; b < kControllerButtonCount; ++b)
    EXPECT_TRUE(rw.state().Down(ControllerButtonKey(1 + b % Replay::kMaxController, b))) << ControllerButtonName(b);
}

TEST(ReplayPlay, AWindowHoldsBackTheRealDevicesInputButNotTheirComingAndGoing) {
  // True marks input that is held back while a replay plays. Devices coming and going and window
  // events are false, so they still get through.
  const std::pair<Uint32, bool> cases[] = {
      {SDL_KEYDOWN, true},
      {SDL_MOUSEMOTION, true},
      {SDL_FINGERDOWN, true},
      {SDL_CONTROLLERBUTTONDOWN, true},
      {SDL_CONTROLLERBUTTONUP, true},
      {SDL_CONTROLLERAXISMOTION, true},
      {SDL_CONTROLLERDEVICEADDED, false},
      {SDL_CONTROLLERDEVICEREMOVED, false},
      {SDL_JOYDEVICEADDED, false},
      {SDL_WINDOWEVENT, false},
  };
  for (auto [type, held] : cases) {
    SDL_Event e{};
    // Only the type is filled in, so the answer has to follow from the type alone.
    e.type = type;
    EXPECT_EQ(ReplayPlayer::IsPlayerInput(e), held) << type;
  }
}

// ---- Record, then replay ---------------------------------------------------------------

SDL_Event Motion(int x, int y, Uint32 buttons = 0) {
  // The builders below zero the event first, so fields they do not set are zero. Here that leaves
  // the mouse's "which" at 0, not SDL_TOUCH_MOUSEID, so the motion does not look like one made
  // from a touch.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y, e.motion.state = buttons;
  return e;
}
SDL_Event Button(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button, e.button.state = down ? SDL_PRESSED : SDL_RELEASED, e.button.x = x, e.button.y = y;
  return e;
}
SDL_Event Wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // SDL carries the wheel twice: 1.5 gives y = 1, cut to a whole notch, and preciseY = 1.5. The
  // two must agree in sign.
  e.wheel.y = int(y), e.wheel.preciseY = y, e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  // Finger positions are fractions of the window, unlike the pixels of the mouse events. The
  // fingers share one touch device and differ by fingerId.
  e.tfinger.touchId = 7, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y, e.tfinger.pressure = 1;
  return e;
}
SDL_Event Key(bool down, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  // The scancode stays zero, so the key can be told by its keycode only.
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED, e.key.keysym.sym = sym;
  return e;
}
// A button or axis of the input service's controller n, as a replay plays them.
SDL_Event PadButton(int n, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // SDL expects a joystick instance id here, not a controller number, so n has to be translated.
  e.cbutton.which = InputService::ReplayControllerId(n), e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}
SDL_Event PadAxis(int n, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  // The range is lopsided, from -32768 to 32767, so the far negative end lies one unit beyond -1
  // when divided by 32767.
  e.caxis.which = InputService::ReplayControllerId(n), e.caxis.axis = axis, e.caxis.value = value;
  return e;
}
SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// Session input, frame by frame (screen of 800 x 600; SDL's y runs down).
std::vector<std::vector<SDL_Event>> Session() {
  // Each inner list is one frame, and index 0 is frame 1. The rows form one continuing state: the
  // right button pressed in frame 4 is still down when frame 5 lets it go. The order within a row
  // matters too, since up then down leaves a button held while down then up does not. The
  // roundtrip test reads rows 4, 5 and 12 by index, so inserting a row moves its checks.
  return {
      {Motion(100, 50)},
      {Button(true, SDL_BUTTON_LEFT, 100, 50), PadButton(1, SDL_CONTROLLER_BUTTON_A, true)},
      {Motion(300, 200, SDL_BUTTON_LMASK), PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -16384),
       PadButton(2, SDL_CONTROLLER_BUTTON_DPAD_UP, true)},
      {Button(false, SDL_BUTTON_LEFT, 300, 200), Button(true, SDL_BUTTON_RIGHT, 300, 200),
       PadButton(1, SDL_CONTROLLER_BUTTON_A, false), PadButton(1, SDL_CONTROLLER_BUTTON_A, true)},  // up, then down again
      {Button(false, SDL_BUTTON_RIGHT, 300, 200), Button(true, SDL_BUTTON_RIGHT, 300, 200),
       PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768)},  // up, then down again; the stick all the way
      {Button(false, SDL_BUTTON_RIGHT, 300, 200), Button(true, SDL_BUTTON_LEFT, 310, 210),
       Button(false, SDL_BUTTON_LEFT, 310, 210), PadButton(2, SDL_CONTROLLER_BUTTON_START, true),
       PadButton(2, SDL_CONTROLLER_BUTTON_START, false)},  // a whole click and a whole press in one frame
      {Wheel(1.5f), PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 0)},
      {Finger(SDL_FINGERDOWN, 40, 0.25f, 0.5f), Key(true, 'a'), PadAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, 12345)},
      {Finger(SDL_FINGERMOTION, 40, 0.3f, 0.45f), Finger(SDL_FINGERDOWN, 41, 0.7f, 0.7f), Key(false, 'a'),
       Key(true, SDLK_ESCAPE)},
      {Finger(SDL_FINGERUP, 41, 0.71f, 0.69f), Key(false, SDLK_ESCAPE)},
      {Finger(SDL_FINGERDOWN, 42, 0.9f, 0.1f), Finger(SDL_FINGERUP, 42, 0.9f, 0.1f)},  // a tap within one frame
      {Key(true, SDLK_LSHIFT)},
      {FocusLost()},  // finger 40 is still down, Shift held, and controller 1's A, trigger and stick
      {},
      {Motion(799, 0)},
  };
}

// What the game can read of one frame's input.
struct Snapshot {
  // In pixels of the screen it was taken on, so snapshots from two screen sizes need scaling
  // before they are compared.
  Vector2 mouse;
  std::vector<bool> keys;  // down, up, held of each watched code
  Vector2 scroll;
  std::vector<Touch> touches;
  std::vector<float> axes;  // every analog and d-pad axis of controllers 1 and 2
};

// Copies the state right after a step, because the next step replaces what was pressed, released
// and scrolled in this one.
Snapshot Take(const InputState& s) {
  Snapshot shot{s.mousePosition(), {}, s.scrollDelta(), s.touches(), {}};
  // Each code adds three entries, down, up and held, in this order. Mouse0 therefore owns keys[0]
  // to keys[2] and Mouse1 keys[3] to keys[5]. The test reads the first two by index, so Mouse0 has
  // to stay first.
  for (KeyCode k : {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2, KeyCode::A, KeyCode::Escape, KeyCode::LeftShift,
                    KeyCode::Joystick1Button0, KeyCode::Joystick2Button7, KeyCode::Joystick2Button11,
                    KeyCode::JoystickButton0, KeyCode::JoystickButton7})
    shot.keys.insert(shot.keys.end(), {s.Down(k), s.Up(k), s.Held(k)});
  // Controller 1 fills the first kControllerAxisCount entries and controller 2 the next, so axis 7
  // of controller 2 is at kControllerAxisCount + 7.
  for (int c : {1, 2})
    for (int a = 0; a < kControllerAxisCount; ++a) shot.axes.push_back(s.ControllerAxis(c, a));
  return shot;
}

// `scale`: the replaying screen's size over the recording one's.
void ExpectSame(const std::vector<Snapshot>& recorded, const std::vector<Snapshot>& replayed, float scale) {
  // The loop indexes both lists by the same frame. A failure here leaves this helper only; the
  // calling test goes on.
  ASSERT_EQ(recorded.size(), replayed.size());
  // Pixel centres scale about the half-pixel: p' = (p + 0.5) * scale - 0.5.
  auto scaled = [&](Vector2 p) { return (p + Vector2(0.5f)) * scale - Vector2(0.5f); };
  // At scale 2 a recorded x of 100 becomes 100.5 * 2 - 0.5 = 200.5, which no whole pixel can
  // match, so the larger screen needs some slack.
  const float tolerance = scale == 1 ? 1e-3f : scale;  // mouse points are whole at either size
  for (size_t f = 0; f < recorded.size(); ++f) {
    SCOPED_TRACE(testing::Message() << "frame " << f + 1);
    const Snapshot &a = recorded[f], &b = replayed[f];
    EXPECT_NEAR(scaled(a.mouse).x, b.mouse.x, tolerance);
    EXPECT_NEAR(scaled(a.mouse).y, b.mouse.y, tolerance);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.axes, b.axes);  // the same readings, not merely close ones
    // Not scaled: wheel travel does not depend on the screen size.
    EXPECT_EQ(a.scroll, b.scroll);
    ASSERT_EQ(a.touches.size(), b.touches.size());
    for (size_t i = 0; i < a.touches.size(); ++i) {
      EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
      EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
      // Much tighter than for the mouse, as finger positions are not rounded to whole pixels.
      EXPECT_NEAR(scaled(a.touches[i].position).x, b.touches[i].position.x, 1e-2f * scale);
      EXPECT_NEAR(scaled(a.touches[i].position).y, b.touches[i].position.y, 1e-2f * scale);
    }
  }
}

TEST(ReplayPlay, ARecordingPlaysBackToTheSameInputInEveryFrame) {
  const std::string dir = testing::TempDir() + "/replay_roundtrip";
  // A file left by an earlier run must not be mistaken for this run's recording.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/session.replay";

  // Declared outside the block because it has to outlive the recording world, which must be gone
  // before the file is read.
  std::vector<Snapshot> recorded;
  {
    ReplayWorld rw(800, 600, std::nullopt, {}, path);
    ASSERT_TRUE(rw.world().Start());
    for (const auto& frame : Session()) {
      // Queued before the step, so that the events belong to the frame this step runs.
      for (const SDL_Event& e : frame) rw.input().Enqueue(e);
      rw.world().Step();
      recorded.push_back(Take(rw.state()));
    }
    // The session used what it should: a tap, a same-frame click, a cancel by focus loss.
    EXPECT_EQ(recorded[5].keys[0], true);  // Mouse0 down and up in frame 6
    // A press and release within one frame must show both edges; a plain held flag would miss the
    // click.
    EXPECT_EQ(recorded[5].keys[1], true);
    // Finger 40 is the one left: 41 was lifted in frame 10 and 42 tapped in frame 11. The focus
    // loss has to end it as cancelled, with no finger-up event.
    ASSERT_EQ(recorded[12].touches.size(), 1u);
    EXPECT_EQ(recorded[12].touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(recorded[4].axes[kControllerAxisCount + 0], -1.f);  // controller 2's stick, pushed past the end
    // Pressed in frame 3 and never released by an event. Up is the negative direction on this
    // axis.
    EXPECT_EQ(recorded[4].axes[kControllerAxisCount + 7], -1.f);  // its d-pad held up
    // The trigger was pulled fully in frame 7 and no axis event brought it back.
    EXPECT_EQ(recorded[12].axes[4], 0.f) << "the focus loss let go of the trigger";
  }  // shutdown writes the file

  // Read back from disk, so writing and parsing the file are covered along with the recorder.
  Expected<Replay> written = Replay::Load(path);
  ASSERT_TRUE(written) << written.error();
  const Replay& r = written.value();
  EXPECT_EQ(r.scene, "Synthetic");
  EXPECT_EQ(r.screenWidth, 800);
  EXPECT_EQ(r.screenHeight, 600);
  ASSERT_FALSE(r.events.empty());
  // Frames count from one: the motion queued before the first step belongs to frame 1.
  EXPECT_EQ(r.events.front().frame, 1);

  // The second size doubles both sides, so a single scale holds for x and y.
  for (auto [w, h, scale] : {std::tuple{800, 600, 1.f}, {1600, 1200, 2.f}}) {
    SCOPED_TRACE(testing::Message() << "played at " << w << "x" << h);
    std::vector<Snapshot> replayed;
    // Recorded again at the original size only. At double size the pointer lands on other pixel
    // centres: 100.5 / 800 is 0.125625, while pixel 200 of 1600 has its centre at 0.1253125.
    ReplayWorld rw(w, h, r, {}, scale == 1 ? dir + "/again.replay" : std::string());
    ASSERT_TRUE(rw.world().Start());
    for (size_t f = 0; f < recorded.size(); ++f) {
      rw.world().Step();
      replayed.push_back(Take(rw.state()));
    }
    ExpectSame(recorded, replayed, scale);
    if (scale == 1) {
      // Recording the replayed run writes the same events again.
      const Replay& again = rw.recorder()->replay();
      // Taken from the live recorder, before any file is written. The loop indexes both lists, so
      // their sizes must match first.
      ASSERT_EQ(again.events.size(), r.events.size());
      for (size_t i = 0; i < r.events.size(); ++i) {
        EXPECT_EQ(again.events[i].frame, r.events[i].frame) << i;
        EXPECT_EQ(again.events[i].type, r.events[i].type) << i;
        EXPECT_EQ(again.events[i].pointer, r.events[i].pointer) << i;
        EXPECT_EQ(again.events[i].controller, r.events[i].controller) << i;
        EXPECT_EQ(again.events[i].button, r.events[i].button) << i;
        EXPECT_EQ(again.events[i].axis, r.events[i].axis) << i;
        // One side went through the file and the other did not, so they may differ by half of the
        // last kept decimal.
        EXPECT_NEAR(again.events[i].value, r.events[i].value, 1e-6) << i;  // the file keeps six decimals
        EXPECT_NEAR(again.events[i].x, r.events[i].x, 2e-6) << i;
        EXPECT_NEAR(again.events[i].y, r.events[i].y, 2e-6) << i;
      }
    }
  }
}

TEST(ReplayPlay, TheRecordingIsWrittenAtShutdownAndAFailureIsReported) {
  const std::string dir = testing::TempDir() + "/replay_write";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Declared before the world's block because the recorder's callback writes to it by reference
  // during shutdown.
  bool failed = false;
  {
    // Built by hand, since ReplayWorld has no way to pass the recorder a failure callback.
    TestWorld world;
    AssetDatabase::Install(world.engine());
    InstallHeadlessDevices(world.engine(), 640, 480);
    // A folder that vanished during the session.
    world.engine().AddService(std::make_unique<ReplayRecorder>(dir + "/gone/x.replay", "S",
                                                               [&](const Status& s) { failed = !s; }));
    world.AddScene("S");
    ASSERT_TRUE(world.Start());
    world.Step(2);
    // Shut down explicitly while the world still exists, so that its log can be read afterwards.
    world.engine().Shutdown();
    EXPECT_TRUE(world.log().Contains("[ERROR] [REPLAY] The recording could not be written:"));
  }
  EXPECT_TRUE(failed);
}

// ---- --until-complete ------------------------------------------------------------------

// Completes the level at a chosen frame, as GameLogic::Gameover does.
class CompletesAt : public Behaviour {
  FP_OBJECT(CompletesAt, Behaviour)
public:
  int frame = 0;
  int quitFirstWith = -1;  // >= 0: Application::Quit with this code just before completing
protected:
  void Update() override {
    // Compared for equality, so the completion is noted in one frame only. The field has to be set
    // before that frame runs.
    if (Time::frameCount() != frame) return;
    // Quitting first means the exit code is already set when the completion is noted, which lets a
    // test check that the watch does not replace it.
    if (quitFirstWith >= 0) Application::Quit(quitFirstWith);
    game::LevelCompletion::Note(gameObject()->scene().name());
  }
};

struct WatchedRun {
  int framesRun;
  // The code after the watch has judged it, not the application's own.
  int exitCode;
  bool completed;
  int completedFrame;
};

// A completeAt of 0 spawns nothing, so the level never completes; a maxFrames of 0 sets no limit.
WatchedRun RunWatched(int completeAt, int maxFrames, int quitFirstWith = -1) {
  TestWorld world;
  CompletionWatch* watch = world.engine().AddService(std::make_unique<CompletionWatch>());
  world.AddScene("L07");
  // ASSERT_TRUE cannot be used here because it returns without a value, and this function returns
  // a struct.
  EXPECT_TRUE(world.Start());
  if (completeAt > 0) {
    CompletesAt* c = world.Spawn<CompletesAt>("Logic");
    c->frame = completeAt;
    c->quitFirstWith = quitFirstWith;
  }
  int ran = world.engine().Run(maxFrames);
  // Copies the results out while the world, and with it the watch, is still alive.
  return {ran, watch->ExitCode(world.engine().app().exitCode), watch->completed(), watch->completedFrame()};
}

TEST(UntilComplete, QuitsWithZeroAtTheEndOfTheFrameThatCompletes) {
  // The watch has to end this run by itself; if it did not quit, the test would hang.
  WatchedRun r = RunWatched(12, 0);  // no frame limit
  EXPECT_EQ(r.framesRun, 12);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.completedFrame, 12);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(UntilComplete, EndsWithThreeWhenTheFramesRunOut) {
  WatchedRun r = RunWatched(0, 30);
  EXPECT_EQ(r.framesRun, 30);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.exitCode, CompletionWatch::kNotCompleted);
  // One frame short of the completion.
  EXPECT_EQ(RunWatched(31, 30).exitCode, 3);
  // A completion in the last permitted frame still counts, whereas one due in frame 31 of 30 does
  // not.
  EXPECT_EQ(RunWatched(30, 30).exitCode, 0);
}

TEST(UntilComplete, AnErrorQuitKeepsItsCode) {
  WatchedRun r = RunWatched(5, 30, 1);
  EXPECT_EQ(r.framesRun, 5);
  EXPECT_EQ(r.exitCode, 1);
  // This watch never ran a frame, so it has seen no completion: it turns 0 into 3 but passes an
  // error code on unchanged.
  CompletionWatch watch;
  EXPECT_EQ(watch.ExitCode(0), 3);  // a plain quit before any completion is no success
  EXPECT_EQ(watch.ExitCode(1), 1);
}

TEST(UntilComplete, ATailKeepsTheRunGoingForItsSecondsAfterTheCompletion) {
  TestWorld world;  // 1/30 s a frame
  CompletionWatch* watch = world.engine().AddService(std::make_unique<CompletionWatch>(0.49));  // ends in frame 15 after, not on a frame boundary
  world.AddScene("L07");
  ASSERT_TRUE(world.Start());
  world.Spawn<CompletesAt>("Logic")->frame = 12;
  // The limit lies well beyond the expected end, so it is the tail that stops the run.
  const int ran = world.engine().Run(100);
  EXPECT_EQ(watch->completedFrame(), 12);
  // 0.49 s at 30 frames a second is 14.7 frames, so the tail runs out during the 15th frame after
  // the completion, frame 27. A tail of 0.5 s would be exactly 15 frames and would hang on
  // floating-point rounding.
  EXPECT_EQ(ran, 12 + 15);
  EXPECT_EQ(watch->ExitCode(world.engine().app().exitCode), 0);
}

TEST(UntilComplete, ACompletionDoesNotCarryIntoTheNextContext) {
  // The order matters: the completing run comes first, so anything it left behind in the process
  // would make the second run report a completion of its own.
  EXPECT_TRUE(RunWatched(3, 10).completed);
  EXPECT_FALSE(RunWatched(0, 10).completed);
}

}  // namespace
}  // namespace fp::test
