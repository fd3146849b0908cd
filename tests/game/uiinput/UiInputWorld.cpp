/*
 * Builds a small UI scene with input service, event system and canvas, then turns test calls into
 * SDL events for it. The event helpers only queue: nothing reaches the input module until a Step
 * runs a frame, so a test queues, steps, then checks the focus. Positions are given in pixels with
 * y growing upward and are flipped here into SDL's downward y. The pointers filled in by the
 * constructor are used by every later call.
 */
#include "tests/game/uiinput/UiInputWorld.h"

#include "engine/core/Application.h"
#include "engine/input/InputAxis.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fp::test {

namespace {

constexpr int kWidth = 1280, kHeight = 720;

WorldOptions Options() {
  WorldOptions o;
  o.fixedDt = UiInputWorld::kFrame;
  return o;
}

InputAxis Keys(const char* name, KeyCode negative, KeyCode positive) {
  InputAxis a;
  a.name = name;
  a.negativeButton = negative;
  a.positiveButton = positive;
  a.gravity = 3;
  a.sensitivity = 3;
  a.snap = true;
  return a;
}

InputAxis Stick(const char* name, ControllerAxisId axis, bool invert) {
  InputAxis a;
  a.name = name;
  a.type = InputAxisType::ControllerAxis;
  a.axis = int(axis);
  a.dead = 0.19f;
  a.invert = invert;
  return a;
}

}  // namespace

// The platform is set before the input service is installed, so the service starts up on the
// platform the test asked for. The canvas comes last, once a scene exists to hold it.
UiInputWorld::UiInputWorld(RuntimePlatform platform) : world_(Options()) {
  world_.engine().app().platform = platform;
  InputOptions options;
  options.settingsResource.clear();
  input_ = &InputService::Install(world_.engine(), options);
  input_->SetScreenSize(kWidth, kHeight);
  // Horizontal and Vertical are each listed twice, once for keys and once for the stick, so either
  // device can drive the same name. LeftY is inverted because SDL reports a stick pushed up as
  // negative.
  input_->state().SetAxes({Keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow),
                           Stick("Horizontal", ControllerAxisId::LeftX, false),
                           Keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow),
                           Stick("Vertical", ControllerAxisId::LeftY, true),
                           Keys("Submit", KeyCode::None, KeyCode::Return),
                           Keys("Cancel", KeyCode::None, KeyCode::Escape)});
  events_ = &EventSystem::Install(world_.engine());
  module_ = &game::MyStandaloneInputModule::Install(*events_);
  world_.AddScene("UI");
  world_.Start();
  canvas_ = GameObject::Create("Canvas");
  canvas_->AddComponent<RectTransform>();
  canvas_->AddComponent<Canvas>();
  canvas_->AddComponent<GraphicRaycaster>();
}

GameObject* UiInputWorld::Box(const std::string& name, Vector2 center, Vector2 size, GameObject* parent) {
  GameObject* go = GameObject::CreateChild(name, (parent ? parent : canvas_)->transform());
  auto* rt = go->AddComponent<RectTransform>();
  // Both anchors sit on the parent's lower left corner, so sizeDelta is the full size, and under
  // another box the position counts from that box's corner, not the screen's.
  rt->SetAnchors({0, 0}, {0, 0});  // positions read as screen pixels under the canvas
  rt->SetAnchoredPosition(center);
  rt->SetSizeDelta(size);
  go->AddComponent<ui::Image>();
  return go;
}

GameObject* UiInputWorld::ButtonAt(const std::string& name, Vector2 center, Vector2 size) {
  GameObject* go = Box(name, center, size);
  go->AddComponent<Button>();
  return go;
}

void UiInputWorld::Key(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  input_->Enqueue(e);
}

void UiInputWorld::MouseTo(Vector2 pixel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = int(pixel.x);
  // Rows run from 0 to 719, hence the extra 1: y 500 becomes row 219.
  e.motion.y = kHeight - 1 - int(pixel.y);
  e.motion.xrel = 1;
  input_->Enqueue(e);
}

void UiInputWorld::MouseButton(Vector2 pixel, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = int(pixel.x);
  e.button.y = kHeight - 1 - int(pixel.y);
  input_->Enqueue(e);
}

void UiInputWorld::Finger(Uint32 type, Vector2 pixel) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = pixel.x / kWidth;
  // Fingers use fractions of the screen, not rows: y 300 gives 420 / 720, about 0.583.
  e.tfinger.y = (kHeight - pixel.y) / kHeight;
  e.tfinger.pressure = 1;
  input_->Enqueue(e);
}

// The release gets its own frame, so a following Tap of the same key is a new press.
void UiInputWorld::Tap(SDL_Keycode key) {
  Key(key, true);
  Step();
  Key(key, false);
  Step();
}

std::string UiInputWorld::selectedName() const {
  GameObject* s = selected();
  return s ? s->name() : "(none)";
}

}  // namespace fp::test
