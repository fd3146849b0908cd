#pragma once
// A headless world for the game's UI input: the input service fed with SDL
// events as the window's pump would hand them in (keys, mouse, fingers) and with
// controller axes set on its state, the named axes of the game ("Horizontal",
// "Vertical", "Submit", "Cancel"), an event system running the game's input
// module, and an overlay canvas of 1280x720 pixels. 100 frames a second.

#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventSystem.h"
#include "game/uiinput/MyStandaloneInputModule.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>

#include <string>

namespace fp::test {

class UiInputWorld {
public:
  static constexpr double kFrame = 0.01;  // seconds

  explicit UiInputWorld(RuntimePlatform platform = RuntimePlatform::LinuxPlayer);
  TestWorld& world() { return world_; }
  EventSystem& events() { return *events_; }
  InputService& input() { return *input_; }
  game::MyStandaloneInputModule& module() { return *module_; }
  GameObject* canvas() const { return canvas_; }

  // An image of `size` centred at `center` (screen pixels) under `parent` (the canvas when null).
  GameObject* Box(const std::string& name, Vector2 center, Vector2 size, GameObject* parent = nullptr);
  // A button box.
  GameObject* ButtonAt(const std::string& name, Vector2 center, Vector2 size = {200, 50});

  // Queued for the next frame.
  void Key(SDL_Keycode key, bool down);
  void MouseTo(Vector2 pixel);
  void MouseButton(Vector2 pixel, bool down);
  void Finger(Uint32 type, Vector2 pixel);

  void Step(int frames = 1) { world_.Step(frames); }
  // Presses and releases a key over two frames.
  void Tap(SDL_Keycode key);
  GameObject* selected() const { return events_->currentSelectedGameObject(); }
  std::string selectedName() const;

private:
  TestWorld world_;
  InputService* input_ = nullptr;
  EventSystem* events_ = nullptr;
  game::MyStandaloneInputModule* module_ = nullptr;
  GameObject* canvas_ = nullptr;
};

}  // namespace fp::test
