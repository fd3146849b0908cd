// Input state from SDL events, handed in through the same intake the window's
// pump uses (InputService::Enqueue).

#include "engine/assets/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/input/InputSettings.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fp::test {
namespace {

std::string TestData() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return d ? d : "tests/data";
}

WorldOptions WithContent(std::string dir = TestData() + "/platform/content") {
  WorldOptions o;
  o.contentDir = std::move(dir);
  return o;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  return e;
}

class InputTest : public ::testing::Test {
protected:
  explicit InputTest(InputOptions options = {}, std::string content = TestData() + "/platform/content")
      : world(WithContent(std::move(content))) {
    AssetDatabase::Install(world.engine());
    input = &InputService::Install(world.engine(), options);
    input->SetScreenSize(800, 600);
  }
  void Send(const SDL_Event& e) { input->Enqueue(e); }
  void Key(Uint32 type, SDL_Keycode sym) { Send(KeyEvent(type, sym)); }
  void Finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.5f) { Send(FingerEvent(type, id, x, y)); }
  std::vector<int> TouchIds() {
    std::vector<int> ids;
    for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
    return ids;
  }
  std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (const Touch& t : Input::touches()) phases.push_back(t.phase);
    return phases;
  }

  TestWorld world;
  InputService* input = nullptr;
};

}  // namespace

TEST_F(InputTest, KeyEdgesAcrossFrames) {
  Key(SDL_KEYDOWN, SDLK_a);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKeyDown());

  Send(KeyEvent(SDL_KEYDOWN, SDLK_a, /*repeat=*/true));  // key repeat is not a new press
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKey());

  Key(SDL_KEYUP, SDLK_a);
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));

  world.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::anyKey());

  // Pressed and released between two frames: the frame sees both edges.
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYUP, SDLK_SPACE);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, SdlKeysBecomeTheClassicCodes) {
  struct Case {
    SDL_Keycode sym;
    KeyCode code;
    int value;
  };
  const Case cases[] = {
      {SDLK_BACKSPACE, KeyCode::Backspace, 8}, {SDLK_TAB, KeyCode::Tab, 9},         {SDLK_RETURN, KeyCode::Return, 13},
      {SDLK_ESCAPE, KeyCode::Escape, 27},      {SDLK_SPACE, KeyCode::Space, 32},     {SDLK_0, KeyCode::Alpha0, 48},
      {SDLK_9, KeyCode::Alpha9, 57},           {SDLK_z, KeyCode::Z, 122},            {SDLK_DELETE, KeyCode::Delete, 127},
      {SDLK_UP, KeyCode::UpArrow, 273},        {SDLK_DOWN, KeyCode::DownArrow, 274}, {SDLK_RIGHT, KeyCode::RightArrow, 275},
      {SDLK_LEFT, KeyCode::LeftArrow, 276},    {SDLK_F1, KeyCode::F1, 282},          {SDLK_F15, KeyCode::F15, 296},
      {SDLK_KP_ENTER, KeyCode::KeypadEnter, 271}, {SDLK_LSHIFT, KeyCode::LeftShift, 304},
      // The Android back key is Escape to the game.
      {SDLK_AC_BACK, KeyCode::Escape, 27},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int(c.code), c.value);
    Key(SDL_KEYDOWN, c.sym);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(c.code)) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(Input::FirstKeyDown(), c.code) << SDL_GetKeyName(c.sym);
    Key(SDL_KEYUP, c.sym);
    world.Step();
    EXPECT_FALSE(Input::anyKey()) << SDL_GetKeyName(c.sym);
  }
  EXPECT_EQ(int(KeyCode::Mouse0), 323);
  EXPECT_EQ(int(KeyCode::Mouse6), 329);
  EXPECT_EQ(int(KeyCode::JoystickButton0), 330);
  EXPECT_EQ(int(KeyCode::JoystickButton19), 349);
  EXPECT_EQ(int(KeyCode::Joystick1Button0), 350);
  EXPECT_EQ(int(KeyCode::Joystick2Button0), 370);
  EXPECT_EQ(KeyCodeName(KeyCode::Joystick8Button19), "Joystick8Button19");
  EXPECT_EQ(KeyCodeFromName("LeftArrow"), KeyCode::LeftArrow);
  EXPECT_FALSE(KeyCodeFromName("leftarrow"));
}

TEST_F(InputTest, TheLowestCodeThatWentDownComesFirst) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  Send(click);
  Key(SDL_KEYDOWN, SDLK_z);
  Key(SDL_KEYDOWN, SDLK_RETURN);
  world.Step();
  EXPECT_EQ(Input::FirstKeyDown(), KeyCode::Return);
  world.Step();
  EXPECT_EQ(Input::FirstKeyDown(), KeyCode::None);  // held, but nothing went down
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseInBottomLeftPixels) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 20;
  move.motion.xrel = 4;
  move.motion.yrel = 6;
  Send(move);
  world.Step();
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 579));  // the top row is y = 599
  EXPECT_EQ(Input::mouseDelta(), Vector2(4, -6));       // moving down the window is negative y
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4);

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 0;
  press.button.y = 599;
  Send(press);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Send(wheel);
  world.Step();
  EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
  EXPECT_EQ(Input::mouseDelta(), Vector2(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));  // the right button is Mouse1
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f);
  world.Step();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
  EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, TouchesKeepTheirIdsAndPhasesAcrossFrames) {
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.0f);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch first = Input::GetTouch(0);
  EXPECT_EQ(first.fingerId, 0);
  EXPECT_EQ(first.phase, TouchPhase::Began);
  EXPECT_EQ(first.position, Vector2(200, 599));  // the top edge, from the bottom left

  Finger(SDL_FINGERDOWN, 77);
  world.Step();
  EXPECT_EQ(TouchIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));

  Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.0f);
  world.Step();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Stationary}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(200, 0));

  Finger(SDL_FINGERUP, 9001);
  world.Step();
  EXPECT_EQ(TouchIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));

  // The freed id goes to the next finger; the other keeps its own.
  Finger(SDL_FINGERDOWN, 5);
  world.Step();
  EXPECT_EQ(TouchIds(), (std::vector<int>{1, 0}));
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
  EXPECT_THROW(Input::GetTouch(2), std::out_of_range);

  // A tap shorter than a frame still shows Began, then Ended on the next frame.
  Finger(SDL_FINGERDOWN, 42);
  Finger(SDL_FINGERUP, 42);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  world.Step();
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Ended);
  world.Step();
  EXPECT_EQ(Input::touchCount(), 2);
}

// A flood of taps in one frame (a stuck driver, a hostile replay): each one is
// numbered and reported like a single tap, and the whole frame costs time in
// proportion to the events, not to their square or cube.
TEST_F(InputTest, TensOfThousandsOfTapsInOneFrame) {
  constexpr int kTaps = 50000;
  Finger(SDL_FINGERDOWN, 1);  // a finger that stays down through the flood
  world.Step();
  for (int i = 0; i < kTaps; ++i) {
    Finger(SDL_FINGERDOWN, 7);
    Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
    Finger(SDL_FINGERUP, 7);
  }
  world.Step();
  ASSERT_EQ(Input::touchCount(), kTaps + 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(kTaps).fingerId, kTaps);
  EXPECT_EQ(Input::GetTouch(kTaps).phase, TouchPhase::Began);
  world.Step();
  EXPECT_EQ(Input::GetTouch(kTaps).phase, TouchPhase::Ended);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);  // only the held finger is left
  Finger(SDL_FINGERDOWN, 8);
  world.Step();
  EXPECT_EQ(TouchIds(), (std::vector<int>{0, 1}));  // the freed ids are reused from the lowest
}

TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstTouch) {
  Input::SetMultiTouchEnabled(false);
  EXPECT_FALSE(Input::multiTouchEnabled());
  Finger(SDL_FINGERDOWN, 1);
  Finger(SDL_FINGERDOWN, 2);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

  // The second finger stays unreported even after the first has lifted.
  Finger(SDL_FINGERUP, 1);
  world.Step();
  world.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  Finger(SDL_FINGERUP, 2);
  Finger(SDL_FINGERDOWN, 3);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  // Switching it off in the middle of a two-finger gesture keeps the first finger.
  Input::SetMultiTouchEnabled(true);
  Finger(SDL_FINGERDOWN, 4);
  world.Step();
  EXPECT_EQ(Input::touchCount(), 2);
  Input::SetMultiTouchEnabled(false);
  EXPECT_EQ(TouchIds(), (std::vector<int>{Input::GetTouch(0).fingerId}));
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTouches) {
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Finger(SDL_FINGERDOWN, 1);
  world.Step();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(lost);
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
  world.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  Key(SDL_KEYUP, SDLK_LEFT);  // the late release changes nothing
  world.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST_F(InputTest, KeyAxesSmoothAndSnapAndActAsButtons) {
  // Horizontal: sensitivity 3, gravity 3, snap; frames are 1/30 s.
  Key(SDL_KEYDOWN, SDLK_RIGHT);
  world.Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-5);
  EXPECT_TRUE(Input::GetButtonDown("Horizontal"));
  world.Step(12);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FALSE(Input::GetButtonDown("Horizontal"));
  EXPECT_TRUE(Input::GetButton("Horizontal"));

  Key(SDL_KEYUP, SDLK_RIGHT);
  Key(SDL_KEYDOWN, SDLK_a);  // the other way, on the alternative key: snap through 0
  world.Step();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-5);
  EXPECT_TRUE(Input::GetButtonUp("Horizontal"));  // RightArrow went up
  EXPECT_TRUE(Input::GetButtonDown("Horizontal"));  // A went down

  Key(SDL_KEYUP, SDLK_a);
  world.Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);  // gravity: 0.1 back to 0 in one frame

  // Submit from either entry; a name missing from the settings reads nothing and is reported once.
  Key(SDL_KEYDOWN, SDLK_KP_ENTER);
  world.Step();
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  EXPECT_FALSE(Input::GetButtonDown("Cancel"));
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(world.log().Count("Input button \"Jump\" is not set up"), 1);
  EXPECT_EQ(world.log().Count("Input axis \"Jump\" is not set up"), 1);
  Input::GetButton("Jump");
  EXPECT_EQ(world.log().Count("Input button \"Jump\" is not set up"), 1);
}

TEST_F(InputTest, WithoutAnInputServiceNothingIsPressed) {
  TestWorld bare;  // the current context now: no input service
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::mousePosition(), Vector2(0));
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// ---- Controllers, through SDL's virtual game controller -----------------------------

class ControllerTest : public InputTest {
protected:
  explicit ControllerTest(std::string content = TestData() + "/platform/content")
      : InputTest(Options(), std::move(content)) {
    pads = input;
  }
  static InputOptions Options() {
    InputOptions o;
    o.openControllers = true;
    return o;
  }
  ~ControllerTest() override {
    for (SDL_Joystick* j : opened) SDL_JoystickClose(j);
    for (auto it = attached.rbegin(); it != attached.rend(); ++it) SDL_JoystickDetachVirtual(*it);  // later indices first
  }
  // Attaches a virtual controller and lets its device-added event through. Of
  // another type than a game controller, SDL has no mapping for it.
  SDL_Joystick* Attach(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = Uint16(type);
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    d.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    attached.push_back(index);
    Pump();
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    if (!j && type != SDL_JOYSTICK_TYPE_GAMECONTROLLER) {  // the service left it alone: open it to drive it
      j = SDL_JoystickOpen(index);
      opened.push_back(j);
    }
    EXPECT_TRUE(j);
    return j;
  }
  // What the window's pump does: every queued SDL event into the input service.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads->Enqueue(e);
    world.Step();
  }
  InputService* pads = nullptr;
  std::vector<int> attached;
  std::vector<SDL_Joystick*> opened;
};

TEST_F(ControllerTest, StickUsedAsAButtonGivesOneDownEdge) {
  SDL_Joystick* pad = Attach();
  ASSERT_TRUE(pad);
  EXPECT_EQ(pads->controllerNames(), (std::vector<std::string>{"Test Pad"}));

  const float stick[] = {0.6f, 0.8f, 0.45f, 0.6f, 0.2f, 0.0f};
  int downs = 0, ups = 0;
  for (float v : stick) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, Sint16(v * 32767));
    Pump();
    downs += pads->ButtonDown("Horizontal");
    ups += pads->ButtonUp("Horizontal");
    EXPECT_NEAR(pads->AxisRaw("Horizontal"), v < 0.19f ? 0 : v, 1e-4) << v;
  }
  EXPECT_EQ(downs, 1);  // 0.45 stays pressed: the release threshold is lower than the press one
  EXPECT_EQ(ups, 1);

  // J0 reads the stick as it is, for the kind-of-input detection (> 0.9 is a controller).
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, Sint16(0.91f * 32767));
  Pump();
  EXPECT_GT(pads->Axis("J0"), 0.9f);
  // Up on the stick is negative; "Vertical" inverts it.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  Pump();
  EXPECT_NEAR(pads->Axis("Vertical"), 1, 1e-4);
}

TEST_F(ControllerTest, ButtonsReportForAnyControllerAndForTheirOwn) {
  SDL_Joystick* first = Attach();
  SDL_Joystick* second = Attach();
  ASSERT_TRUE(first && second);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  const InputState& s = pads->state();
  EXPECT_TRUE(s.Down(KeyCode::JoystickButton0));
  EXPECT_TRUE(s.Held(KeyCode::Joystick2Button0));
  EXPECT_FALSE(s.Held(KeyCode::Joystick1Button0));
  EXPECT_TRUE(pads->ButtonDown("Submit"));
  EXPECT_EQ(s.FirstDown(), KeyCode::JoystickButton0);

  // The other controller's press keeps the any-controller code held without a new edge.
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  EXPECT_TRUE(s.Down(KeyCode::Joystick1Button0));
  EXPECT_FALSE(s.Down(KeyCode::JoystickButton0));

  // D-pad buttons and their axis.
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  Pump();
  EXPECT_FLOAT_EQ(pads->AxisRaw("Horizontal"), -1);

  // Unplugging releases what it held.
  SDL_JoystickDetachVirtual(attached.front());
  attached.erase(attached.begin());
  Pump();
  EXPECT_TRUE(s.Up(KeyCode::Joystick1Button0));
  EXPECT_TRUE(s.Held(KeyCode::JoystickButton0));  // still held on the second one
  EXPECT_FLOAT_EQ(pads->AxisRaw("Horizontal"), 0);
}

TEST_F(ControllerTest, UnpluggedMidMenuTheKeyboardKeepsWorkingAndAPadPluggedInLaterIsUsed) {
  SDL_Joystick* pad = Attach();
  ASSERT_TRUE(pad);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  Pump();
  EXPECT_TRUE(pads->ButtonDown("Submit"));
  EXPECT_NEAR(pads->AxisRaw("Vertical"), 1, 1e-4);

  // Pulled out with A held and the stick up: both let go, nothing is left pressed.
  SDL_JoystickDetachVirtual(attached.front());
  attached.clear();
  Pump();
  EXPECT_TRUE(world.log().Contains("Controller 1 disconnected"));
  EXPECT_TRUE(pads->ButtonUp("Submit"));
  EXPECT_FALSE(pads->Button("Submit"));
  EXPECT_FLOAT_EQ(pads->AxisRaw("Vertical"), 0);
  EXPECT_TRUE(pads->controllerNames().empty());

  Key(SDL_KEYDOWN, SDLK_RETURN);
  Key(SDL_KEYDOWN, SDLK_UP);
  world.Step();
  EXPECT_TRUE(pads->ButtonDown("Submit"));
  EXPECT_FLOAT_EQ(pads->AxisRaw("Vertical"), 1);
  Key(SDL_KEYUP, SDLK_RETURN);
  Key(SDL_KEYUP, SDLK_UP);
  world.Step();

  // Plugged in again without a restart: it takes the free slot and is read.
  pad = Attach();
  ASSERT_TRUE(pad);
  EXPECT_EQ(world.log().Count("Controller 1 connected: Test Pad"), 2);
  EXPECT_EQ(pads->controllerNames(), (std::vector<std::string>{"Test Pad"}));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  Pump();
  EXPECT_TRUE(pads->ButtonDown("Cancel"));
  EXPECT_TRUE(pads->state().Held(KeyCode::Joystick1Button1));
}

TEST_F(ControllerTest, AJoystickWithoutAControllerMappingIsReportedOnceAndIgnored) {
  SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_UNKNOWN);
  ASSERT_TRUE(stick);
  EXPECT_TRUE(pads->controllerNames().empty());
  EXPECT_EQ(world.log().Count("has no game-controller mapping and is not used"), 1);
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  Pump();
  EXPECT_FALSE(pads->state().anyDown());
  Attach(SDL_JOYSTICK_TYPE_UNKNOWN);  // the same kind of device again
  EXPECT_EQ(world.log().Count("has no game-controller mapping and is not used"), 1);
}

// The shipped input settings: keyboard and controller reach the named axes and
// buttons the menus read.
class ShippedSettingsTest : public ControllerTest {
protected:
  ShippedSettingsTest() : ControllerTest(FLAGPEAK_CONTENT_DIR) {}
  // Which of the menus' names went down this frame, and the raw axes.
  std::string Pressed() {
    std::string out;
    for (const char* name : {"Horizontal", "Vertical", "Submit", "Cancel", "Start"})
      if (pads->ButtonDown(name)) out += std::string(out.empty() ? "" : " ") + name;
    return out;
  }
  Vector2 Raw() { return {pads->AxisRaw("Horizontal"), pads->AxisRaw("Vertical")}; }
};

TEST_F(ShippedSettingsTest, KeysAndControllerReachTheMenusNames) {
  struct KeyCase {
    SDL_Keycode sym;
    const char* pressed;
    Vector2 raw;
  };
  const KeyCase keys[] = {
      {SDLK_LEFT, "Horizontal", {-1, 0}}, {SDLK_a, "Horizontal", {-1, 0}},     {SDLK_RIGHT, "Horizontal", {1, 0}},
      {SDLK_d, "Horizontal", {1, 0}},     {SDLK_UP, "Vertical", {0, 1}},       {SDLK_w, "Vertical", {0, 1}},
      {SDLK_DOWN, "Vertical", {0, -1}},   {SDLK_s, "Vertical", {0, -1}},       {SDLK_RETURN, "Submit", {0, 0}},
      {SDLK_SPACE, "Submit", {0, 0}},     {SDLK_KP_ENTER, "Submit", {0, 0}},   {SDLK_ESCAPE, "Cancel", {0, 0}},
      {SDLK_BACKSPACE, "Cancel", {0, 0}}, {SDLK_q, "", {0, 0}},
  };
  for (const KeyCase& k : keys) {
    SCOPED_TRACE(SDL_GetKeyName(k.sym));
    Key(SDL_KEYDOWN, k.sym);
    world.Step();
    EXPECT_EQ(Pressed(), k.pressed);
    EXPECT_EQ(Raw(), k.raw);
    Key(SDL_KEYUP, k.sym);
    world.Step();
  }

  SDL_Joystick* pad = Attach();
  ASSERT_TRUE(pad);
  struct PadCase {
    const char* what;
    int button;  // or -1 for the axis
    int axis;
    Sint16 value;
    const char* pressed;
    Vector2 raw;
  };
  const PadCase cases[] = {
      {"A", SDL_CONTROLLER_BUTTON_A, 0, 0, "Submit", {0, 0}},
      {"B", SDL_CONTROLLER_BUTTON_B, 0, 0, "Cancel", {0, 0}},
      {"Start", SDL_CONTROLLER_BUTTON_START, 0, 0, "Start", {0, 0}},
      {"X", SDL_CONTROLLER_BUTTON_X, 0, 0, "", {0, 0}},
      {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, "Horizontal", {-1, 0}},
      {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, "Horizontal", {1, 0}},
      {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, "Vertical", {0, 1}},
      {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, "Vertical", {0, -1}},
      {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -32767, "Horizontal", {-1, 0}},
      {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", {1, 0}},
      {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -32767, "Vertical", {0, 1}},
      {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, 32767, "Vertical", {0, -1}},
      {"right stick", -1, SDL_CONTROLLER_AXIS_RIGHTX, 32767, "", {0, 0}},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.button >= 0)
      SDL_JoystickSetVirtualButton(pad, c.button, 1);
    else
      SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
    Pump();
    EXPECT_EQ(Pressed(), c.pressed);
    EXPECT_NEAR(Raw().x, c.raw.x, 1e-4);
    EXPECT_NEAR(Raw().y, c.raw.y, 1e-4);
    if (c.button >= 0)
      SDL_JoystickSetVirtualButton(pad, c.button, 0);
    else
      SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
    Pump();
  }
}

// A replay's controllers: events with a replay controller id and no device.
TEST_F(InputTest, ReplayControllersDriveTheirSlotWithoutADevice) {
  auto button = [](int32_t which, Uint8 b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which, e.cbutton.button = b, e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  };
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = InputService::ReplayControllerId(3);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = -16384;
  Send(button(InputService::ReplayControllerId(3), SDL_CONTROLLER_BUTTON_START, true));
  Send(axis);
  // Neither a ninth controller nor a device the service never opened.
  Send(button(InputService::ReplayControllerId(9), SDL_CONTROLLER_BUTTON_A, true));
  Send(button(0, SDL_CONTROLLER_BUTTON_A, true));
  world.Step();
  const InputState& s = input->state();
  EXPECT_TRUE(s.Down(KeyCode::Joystick3Button7));
  EXPECT_TRUE(s.Down(KeyCode::JoystickButton7));
  EXPECT_FALSE(s.Held(KeyCode::JoystickButton0));
  EXPECT_NEAR(s.ControllerAxis(3, 0), -0.5f, 1e-4);
  EXPECT_NEAR(input->AxisRaw("Horizontal"), -0.5f, 1e-4);
  Send(button(InputService::ReplayControllerId(3), SDL_CONTROLLER_BUTTON_START, false));
  world.Step();
  EXPECT_TRUE(s.Up(KeyCode::Joystick3Button7));
}

// ---- Settings files -----------------------------------------------------------------

TEST(InputSettingsFile, AMisspelledKeyIsALoadFaultWithItsPath) {
  auto dir = std::filesystem::temp_directory_path() / ("flagpeak-input-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Resources");
  std::ofstream(dir / "BuildSettings.json") << R"({ "scenes": [] })";
  std::ofstream(dir / "Resources" / "Input Settings.json")
      << R"({"type": "InputSettings", "fields": {"m_Axes": [
            {"name": "Submit", "positiveButton": "Return"},
            {"name": "Cancel", "positiveButton": "Escpae"} ]}})";
  WorldOptions o;
  o.contentDir = dir.string();
  TestWorld world(o);
  AssetDatabase::Install(world.engine());
  InputService::Install(world.engine());
  EXPECT_TRUE(world.log().Contains("Input Settings.json: /fields/m_Axes/1/positiveButton: unknown key name \"Escpae\"",
                                   LogSeverity::Error));
  EXPECT_TRUE(world.log().Contains("No \"Input Settings\" asset", LogSeverity::Warning));

  // An entry the codec accepts but that cannot work is reported and skipped.
  std::ofstream(dir / "Resources" / "Input Settings.json")
      << R"({"type": "InputSettings", "fields": {"m_Axes": [
            {"name": "Stick", "type": "ControllerAxis", "axis": 9} ]}})";
  {
    TestWorld again(o);
    AssetDatabase::Install(again.engine());
    InputService& in = InputService::Install(again.engine());
    EXPECT_TRUE(again.log().Contains("/fields/m_Axes/0 (\"Stick\"): controller axis 9 is not one of 0..7",
                                     LogSeverity::Error));
    EXPECT_FALSE(in.state().Axis("Stick").has_value());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace fp::test
