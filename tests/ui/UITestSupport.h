#pragma once
// A headless UI world for the ui tests: an event system whose pointer input comes
// from `frame` (one PointerFrame per Step), an overlay canvas of 1280x720 pixels,
// and helpers that build boxes and move fingers and the mouse.

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace fp::test {

class UIWorld {
public:
  UIWorld();
  TestWorld& world() { return world_; }
  EventSystem& events() { return *events_; }
  GameObject* canvas() const { return canvas_; }

  // An image of `size` centred at `center` (screen pixels) under `parent` (the canvas
  // when null).
  GameObject* Box(const std::string& name, Vector2 center, Vector2 size, GameObject* parent = nullptr);

  // One frame with the given finger phases.
  void Finger(int id, Vector2 position, TouchPhase phase);
  void Fingers(const std::vector<Touch>& touches);
  void Tap(Vector2 position, int id = 0);
  // One frame of mouse input: position and left button edges.
  void Mouse(Vector2 position, bool down = false, bool up = false);
  // One frame of the mouse wheel over `position`.
  void Scroll(Vector2 position, Vector2 delta);
  // One frame of navigation keys: arrows (-1, 0 or 1 per axis), submit, cancel.
  void Keys(Vector2 move, bool submit = false, bool cancel = false);

private:
  TestWorld world_;
  EventSystem* events_;
  GameObject* canvas_ = nullptr;
  PointerFrame next_;
};

// Event names recorded by the Recorder components of the tests, "<object>:<event>".
std::vector<std::string>& EventLog();

}  // namespace fp::test
