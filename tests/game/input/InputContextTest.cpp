// The kind of input in use and the cursor, fed with SDL events through the input
// service's intake (as the window's pump does) and the shipped input settings.

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/flow/Input.h"
#include "game/input/InputChoiceExtensions.h"
#include "game/input/InputContext.h"
#include "game/input/InputContextImage.h"
#include "game/input/InputContextObjects.h"
#include "game/input/InputContextTypes.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>

namespace fp::game::test {
namespace {

using Kind = InputContext::InputType;

fp::test::WorldOptions ShippedContent() {
  fp::test::WorldOptions o;
  o.contentDir = FLAGPEAK_CONTENT_DIR;
  return o;
}

// A world with the shipped input settings, two empty scenes and the context made.
class InputContextTest : public ::testing::Test {
public:  // the case tables' senders take the fixture
  // The asset database is installed before the input service, whose settings are loaded as a
  // resource. No start-up hook is registered here, so the Instance() call at the end is what makes
  // the context, after the first scene has started.
  InputContextTest() : world(ShippedContent()) {
    fp::AssetDatabase::Install(world.engine());
    RegisterInputContextTypes();
    input = &fp::InputService::Install(world.engine());
    input->SetScreenSize(800, 600);
    world.AddScene("Menu");
    world.AddScene("Level");
    EXPECT_TRUE(world.Start("Menu"));
    context = InputContext::Instance();
  }

  // Queues the event; its effect is looked at after the next Step. Several sends without a step
  // between them therefore land in the same frame, which the cases about competing inputs rely on.
  void Send(SDL_Event e) { input->Enqueue(e); }
  // The event is zeroed first, so the scancode stays 0 and the key is identified by its symbol
  // alone.
  void Key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    Send(e);
  }
  // Controller 1 of the input service, with no device behind it.
  void PadButton(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = fp::InputService::ReplayControllerId(1);
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Send(e);
  }
  // Scales -1..1 to SDL's signed 16-bit range: 0.91 becomes 29818 and -0.95 becomes -31129.
  void PadAxis(Uint8 axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = fp::InputService::ReplayControllerId(1);
    e.caxis.axis = axis;
    e.caxis.value = Sint16(std::lround(value * 32767));
    Send(e);
  }
  // SDL's y runs down from the top; the screen is 600 high.
  void MouseTo(int x, int yFromBottom) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    // Rows are numbered 0 to 599, so 0 from the bottom is SDL's row 599, and 300 is row 299.
    e.motion.y = 599 - yFromBottom;
    Send(e);
  }
  // Press and release are queued together, so the button goes down and up within one frame. No
  // motion event is sent.
  void Click(int x, int yFromBottom) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = 599 - yFromBottom;
      Send(e);
    }
  }
  void Finger(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    // The finger id is fixed, so a later SDL_FINGERUP ends the touch that SDL_FINGERDOWN began.
    // SDL gives finger positions as fractions of the window, which puts this one in the middle.
    e.tfinger.fingerId = 0;
    e.tfinger.x = e.tfinger.y = 0.5f;
    e.tfinger.pressure = 1;
    Send(e);
  }
  void Step(int frames = 1) { world.Step(frames); }
  static bool CursorShown() { return fp::Input::cursorVisible(); }

  fp::test::TestWorld world;
  // Neither pointer owns its object, and the fixture deletes neither. The world is declared above
  // them and has to outlive their use.
  fp::InputService* input = nullptr;
  InputContext* context = nullptr;
};

TEST_F(InputContextTest, OneHiddenContextForTheWholeRunStartingOnTouchWithTheCursorHidden) {
  EXPECT_EQ(world.log().Count("Instantiating ControlsInputChoice"), 1);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(InputContext::isInstantiated());
  EXPECT_EQ(context->gameObject()->name(), "ControlsInputChoice");
  EXPECT_TRUE(HasFlag(context->gameObject()->hideFlags(), fp::HideFlags::HideInHierarchy));
  EXPECT_TRUE(HasFlag(context->gameObject()->hideFlags(), fp::HideFlags::DontSave));
  EXPECT_EQ(InputContext::inputChoice(), InputContext::defaultInput);
  EXPECT_TRUE(InputContext::isTouch());
  EXPECT_FALSE(CursorShown());

  // The context must be the same object after the old scene has gone, and the log count below
  // shows that no second one was made and thrown away.
  fp::SceneManager::LoadScene("Level");
  Step(2);
  EXPECT_EQ(InputContext::Instance(), context) << "it survives scene loads";
  EXPECT_EQ(world.log().Count("Instantiating ControlsInputChoice"), 1);
}

TEST_F(InputContextTest, TheFirstMatchingRuleOfAFrameDecidesTheKind) {
  struct Case {
    const char* what;
    std::function<void(InputContextTest&)> send;
    Kind expected;
    bool cursorShown;
  };
  // The rules run in this order: a touch, then the newly pressed button with the lowest key code,
  // then the axes. Keyboard codes lie below mouse codes and those below controller codes, so
  // Return beats the B button although B's event is queued first. A mouse button counts as
  // Keyboard but shows the cursor. The axis cases exceed 0.9 in size, and -0.95 shows that the
  // sign does not matter.
  const Case cases[] = {
      {"a key", [](auto& t) { t.Key(true, SDLK_a); }, Kind::Keyboard, false},
      {"a controller button", [](auto& t) { t.PadButton(true, SDL_CONTROLLER_BUTTON_A); }, Kind::Joystick, false},
      {"a touch and a key together: the touch",
       [](auto& t) { t.Finger(SDL_FINGERDOWN), t.Key(true, SDLK_a); }, Kind::Touch, false},
      {"a controller button and a key together: the key's lower code",
       [](auto& t) { t.PadButton(true, SDL_CONTROLLER_BUTTON_B), t.Key(true, SDLK_RETURN); }, Kind::Keyboard, false},
      {"a mouse click: keyboard, with the cursor", [](auto& t) { t.Click(10, 10); }, Kind::Keyboard, true},
      {"a click and a controller button: the mouse button's lower code",
       [](auto& t) { t.Click(10, 10), t.PadButton(true, SDL_CONTROLLER_BUTTON_START); }, Kind::Keyboard, true},
      {"a stick at 0.91", [](auto& t) { t.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.91f); }, Kind::Joystick, false},
      {"a stick at -0.95 on J3", [](auto& t) { t.PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -0.95f); }, Kind::Joystick, false},
      {"a trigger pulled all the way (J5)", [](auto& t) { t.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f); },
       Kind::Joystick, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a kind it must change, with the cursor hidden.
    context->input = c.expected == Kind::Touch ? Kind::Keyboard : Kind::Touch;
    // Hidden by hand, so a visible cursor after the step was shown by this case and not left over
    // from the one before.
    fp::Input::SetCursorVisible(false);
    c.send(*this);
    Step();
    EXPECT_EQ(InputContext::inputChoice(), c.expected);
    EXPECT_EQ(CursorShown(), c.cursorShown);
    // Let go of everything so the next case starts clean.
    fp::InputService::Current()->state().ReleaseEverything();
    // The release changes the device state directly; this frame lets the context see it before the
    // next case sends anything.
    Step();
  }
}

TEST_F(InputContextTest, AStickAtExactlyTheThresholdIsNotAController) {
  // Starts from Keyboard, so a stick wrongly taken for a controller would show as a change of
  // kind.
  Key(true, SDLK_a);
  Step();
  ASSERT_TRUE(InputContext::isKeyboard());
  // Set on the state itself: SDL's whole axis units cannot say 0.9 exactly.
  input->state().SetControllerAxis(1, 0, 0.9f);
  Step();
  // The exact comparison proves that 0.9 arrives unrounded. If it came in slightly lower, the
  // check below would pass without testing the threshold, which is strict: 0.9 does not count and
  // 0.91 does.
  ASSERT_EQ(Input::GetAxis("J0"), 0.9f);
  EXPECT_TRUE(InputContext::isKeyboard());
  // A key held down is no new press: the stick is read again.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.91f);
  Step();
  EXPECT_TRUE(InputContext::isJoystick());
  EXPECT_TRUE(InputContext::needsNavigation());
  EXPECT_TRUE(InputChoiceExtensions::IsUsingJoystick());
  EXPECT_EQ(InputChoiceExtensions::GetInputChoice(), Kind::Joystick);
  // In a frame with a key press the axes are not looked at, whichever way the press goes.
  Key(true, SDLK_b);
  // The stick is still at 0.91 here, yet the new press decides the kind. One more step would find
  // no new press and read the stick again.
  Step();
  EXPECT_TRUE(InputContext::isKeyboard());
  EXPECT_TRUE(InputChoiceExtensions::IsUsingKeyboard());
}

TEST_F(InputContextTest, MovingTheMouseShowsTheCursorButKeepsTheKind) {
  MouseTo(400, 300);
  Step();
  EXPECT_TRUE(CursorShown()) << "the mouse moved from (0, 0)";
  PadButton(true, SDL_CONTROLLER_BUTTON_A);
  Step();
  ASSERT_TRUE(InputContext::isJoystick());
  EXPECT_FALSE(CursorShown());

  MouseTo(402, 300);  // 4 square pixels: jitter
  Step();
  EXPECT_FALSE(CursorShown());
  // Distance is measured from where the cursor was last shown, x = 400, not from the previous
  // frame: 3 pixels give 9 square pixels, while from 402 it would be just 1. Slow movement
  // therefore adds up until it counts.
  MouseTo(403, 300);  // 9 from where it was shown
  Step();
  EXPECT_TRUE(CursorShown());
  EXPECT_TRUE(InputContext::isJoystick()) << "moving the mouse never changes the kind";
  // The recorded position moves along when the cursor is shown and becomes the reference for the
  // next movement.
  EXPECT_EQ(context->mousePosition, fp::Vector2(403, 300));
}

TEST_F(InputContextTest, WithoutCursorManagementTheCursorIsNeverTouched) {
  InputContext::SetHideCursor(false);
  // The cursor is set by hand to the opposite of what management would do: visible before a key
  // press, which would hide it, and later hidden before a mouse move and click, which would show
  // it.
  fp::Input::SetCursorVisible(true);
  Key(true, SDLK_a);
  Step();
  EXPECT_TRUE(InputContext::isKeyboard());
  EXPECT_TRUE(CursorShown());
  fp::Input::SetCursorVisible(false);
  MouseTo(300, 300);
  Click(300, 300);
  Step();
  EXPECT_FALSE(CursorShown());
  EXPECT_EQ(context->mousePosition, fp::Vector2(0)) << "mouse movement is not watched";
}

TEST_F(InputContextTest, ATransitionDoesNotBringTheCursorBack) {
  MouseTo(500, 200);
  Key(true, SDLK_a);
  // The move and the key press arrive in the same frame and the cursor ends up visible. In the
  // second frame the key is merely held, which is no new press, so nothing hides it.
  Step(2);
  ASSERT_TRUE(CursorShown()) << "the move of the first frame";
  Key(false, SDLK_a);
  // The release queued just before makes this a new press of the same key. With the mouse at rest,
  // it hides the cursor.
  Key(true, SDLK_a);
  Step();
  ASSERT_FALSE(CursorShown());

  // The screen is covered: the gate reads the mouse at (0, 0) and no key at all.
  Input::SetEnableInput(false);
  Key(false, SDLK_a);
  PadButton(true, SDL_CONTROLLER_BUTTON_A);
  // Taken as a real position, the gate's (0, 0) would be a jump of 290000 square pixels from (500,
  // 200) and would show the cursor at once. Ten frames also give the controller button time to be
  // noticed, if it could be.
  Step(10);
  EXPECT_FALSE(CursorShown()) << "the mouse did not move";
  EXPECT_TRUE(InputContext::isKeyboard()) << "nothing is seen while input is off";

  Input::SetEnableInput(true);
  Step(3);
  EXPECT_FALSE(CursorShown()) << "the mouse is still where the cursor was last shown";
  // Three pixels from the old spot, 9 square pixels, are enough again: the reference position came
  // through the closed gate unchanged.
  MouseTo(503, 200);
  Step();
  EXPECT_TRUE(CursorShown());
}

TEST_F(InputContextTest, AnImageShowsTheSpriteOfTheKindFromItsFirstFrame) {
  Key(true, SDLK_a);
  Step();
  ASSERT_TRUE(InputContext::isKeyboard());

  // One pixel for each kind. The checks compare sprite pointers, so the picture's content does not
  // matter.
  fp::Texture2D* tex = fp::Texture2D::Create(3, 1);
  fp::Sprite* touch = fp::Sprite::Create(tex, {0, 0, 1, 1});
  fp::Sprite* keys = fp::Sprite::Create(tex, {1, 0, 1, 1});
  fp::Sprite* pad = fp::Sprite::Create(tex, {2, 0, 1, 1});
  fp::GameObject* go = fp::GameObject::Create("Hint");
  // Kept inactive while the component is added and filled in, so that enabling it finds its
  // sprites already set.
  go->SetActive(false);
  auto* image = go->AddComponent<fp::ui::Image>();
  image->SetSprite(touch);
  auto* hint = go->AddComponent<InputContextImage>();
  hint->Reset();
  EXPECT_EQ(hint->targetGraphic.get(), image);
  EXPECT_EQ(hint->keyboard.get(), touch) << "the reset takes the image's own sprite for every kind";
  // The touch sprite is left as the reset set it; only the other two kinds get their own.
  hint->keyboard = keys;
  hint->joystick = pad;
  go->SetActive(true);
  // No step has run since activation, so enabling must set the sprite itself. A hint that waited
  // for the kind to change would go on showing the touch sprite.
  EXPECT_EQ(image->sprite(), keys) << "enabled while the kind is Keyboard, which then never changes";

  // The hint may update before the context in a frame: it follows a frame later at most.
  PadButton(true, SDL_CONTROLLER_BUTTON_A);
  Step(2);
  EXPECT_EQ(image->sprite(), pad);
  Finger(SDL_FINGERDOWN);
  Step(2);
  EXPECT_EQ(image->sprite(), touch);
}

TEST_F(InputContextTest, HintObjectsShowForTheirKindsOnly) {
  fp::GameObject* a = fp::GameObject::Create("Keys hint");
  fp::GameObject* b = fp::GameObject::Create("Pad hint");
  // Filled in while inactive, as a scene's object is before it wakes.
  fp::GameObject* holder = fp::GameObject::Create("Hints");
  holder->SetActive(false);
  auto* hints = holder->AddComponent<InputContextObjects>();
  hints->activeWhen = InputContextObjects::InputType::JoystickKeyboard;
  hints->tartgeObjects = {a, b};
  holder->SetActive(true);
  // Also checked without a step: the objects are switched as soon as the holder is activated.
  EXPECT_FALSE(a->activeSelf()) << "hidden on a touch device";
  EXPECT_FALSE(b->activeSelf());
  Key(true, SDLK_SPACE);
  Step(2);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  Finger(SDL_FINGERDOWN);
  Step(2);
  EXPECT_FALSE(a->activeSelf());
  // A touch is judged before any button, so the finger has to be gone before the controller press
  // can decide the kind.
  Finger(SDL_FINGERUP);
  Step(2);  // a lifted finger is still reported in the frame it comes up
  PadButton(true, SDL_CONTROLLER_BUTTON_A);
  Step(2);
  EXPECT_TRUE(a->activeSelf());

  using F = InputContextObjects::InputType;
  EXPECT_TRUE(InputContextObjects::Includes(F::All, Kind::Touch));
  EXPECT_FALSE(InputContextObjects::Includes(F::Keyboard, Kind::Joystick));
  // 5 is 4 + 1, Touch with Joystick, a mix that has no name of its own. Keyboard is 2, so it is
  // not included.
  EXPECT_TRUE(InputContextObjects::Includes(F(5), Kind::Touch));
  EXPECT_FALSE(InputContextObjects::Includes(F(5), Kind::Keyboard));
}

// Content writes the flag set by name or by number; anything else is a load fault
// that names the file and the field.
TEST(InputContextContent, HintObjectsLoadFromAScene) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("fp_input_hints_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Scenes");
  // Each stream is a temporary that closes its file at the end of its statement, so the content is
  // on disk before the world reads it.
  std::ofstream(dir / "BuildSettings.json") << R"({ "scenes": ["Hints", "Bad"] })";
  // Two components of the same type sit on one holder, one giving its flags by name and the other
  // by number. The refs point to the ids of the objects above them.
  std::ofstream(dir / "Scenes" / "Hints.json") << R"({ "objects": [
    { "id": 1, "name": "Keys", "components": [] },
    { "id": 2, "name": "Touch", "components": [] },
    { "id": 3, "name": "Hints", "components": [
        { "type": "InputContextObjects", "fields": { "activeWhen": "JoystickKeyboard", "tartgeObjects": [{ "ref": 1 }] } },
        { "type": "InputContextObjects", "fields": { "activeWhen": 4, "tartgeObjects": [{ "ref": 2 }] } } ] }
  ] })";
  std::ofstream(dir / "Scenes" / "Bad.json") << R"({ "objects": [
    { "id": 1, "name": "Hints", "components": [
        { "type": "InputContextObjects", "fields": { "activeWhen": "Mouse" } } ] }
  ] })";
  RegisterInputContextTypes();
  {
    // The world lives in an inner block, so it is destroyed before its content directory is
    // removed.
    fp::test::TestWorld world({.contentDir = dir.string(), .dataDir = {}});
    fp::AssetDatabase::Install(world.engine());
    fp::InputService::Install(world.engine(), {.settingsResource = ""});
    RegisterInputContextStartupHooks(world.engine());  // the context, as the game makes it
    ASSERT_TRUE(world.Start("Hints"));
    world.Step();
    // Looks at each record instead of just counting errors, so a failure prints the message that
    // caused it.
    for (const auto& r : world.log().records()) EXPECT_LT(r.severity, fp::LogSeverity::Error) << r.text;
    fp::GameObject* holder = fp::GameObject::Find("Hints");
    ASSERT_NE(holder, nullptr);
    // The checks below rely on the components coming back in the order the scene lists them.
    std::vector<InputContextObjects*> hints = holder->GetComponents<InputContextObjects>();
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0]->activeWhen, InputContextObjects::InputType::JoystickKeyboard);
    EXPECT_EQ(hints[1]->activeWhen, InputContextObjects::InputType::Touch);
    ASSERT_EQ(hints[0]->tartgeObjects.size(), 1u);
    ASSERT_NE(hints[0]->tartgeObjects[0].get(), nullptr);
    EXPECT_EQ(hints[0]->tartgeObjects[0]->name(), "Keys");
    EXPECT_FALSE(hints[0]->tartgeObjects[0]->activeSelf()) << "the kind starts as touch";
    // The second component asks for Touch, the kind at start, so its object stays on while the
    // keys hint goes off.
    EXPECT_TRUE(fp::GameObject::Find("Touch")->activeSelf());

    // The fault is expected in the log, not as an exception, so the test carries on and reads the
    // message.
    fp::SceneManager::LoadScene("Bad");
    world.Step();
    EXPECT_TRUE(world.log().Contains("Bad.json")) << "the fault names the file";
    EXPECT_TRUE(world.log().Contains("activeWhen")) << "and the field";
    EXPECT_TRUE(world.log().Contains("expected \"Joystick\", \"Keyboard\", \"Touch\", \"JoystickKeyboard\", \"All\" or a flag number 0..7"));
  }
  fs::remove_all(dir);
}

TEST(InputContextStartup, TheHookMakesTheContextOnceTheFirstSceneHasLoadedAndANewRunMakesItAgain) {
  // Two worlds, one after the other in the same process, show whether anything static outlives a
  // run.
  for (int run = 0; run < 2; ++run) {
    fp::test::TestWorld world;
    fp::InputService::Install(world.engine(), {.settingsResource = ""});
    RegisterInputContextStartupHooks(world.engine());
    world.AddScene("First");
    // In the second run this fails if the first run's context is still registered. Asking through
    // isInstantiated() and controls() makes no context, unlike Instance().
    EXPECT_FALSE(InputContext::isInstantiated());
    EXPECT_EQ(InputContext::controls(), nullptr);
    ASSERT_TRUE(world.Start());
    EXPECT_TRUE(InputContext::isInstantiated());
    ASSERT_NE(InputContext::controls(), nullptr);
    // In the second run this also proves that the false set at the end of the first was dropped.
    EXPECT_TRUE(InputContext::hideCursor());
    EXPECT_EQ(world.log().Count("Instantiating ControlsInputChoice"), 1);
    // Settings without the controller axes: said once, and no error every frame.
    EXPECT_TRUE(world.log().Contains("[WARN] [INPUT] The input settings have no axis J0, J1, J2, J3, J4, J5, J6, J7"));
    world.Step(3);
    EXPECT_EQ(world.log().ErrorCount(), 0);
    InputContext::SetHideCursor(false);  // must not carry into the next run
  }
}

}  // namespace
}  // namespace fp::game::test
