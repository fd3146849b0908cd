#pragma once
// Touches for the UI event system written by the test instead of read from a
// device: each frame the event system takes `next` (then empty, with no mouse).

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TestWorld.h"

namespace fp::game::test {

struct ScriptedTouches {
  ScriptedTouches() { next.mousePresent = false; }
  ScriptedTouches(const ScriptedTouches&) = delete;
  ScriptedTouches& operator=(const ScriptedTouches&) = delete;

  // Makes `events` read its pointers from here.
  void Attach(fp::EventSystem& events) {
    events.inputModule().SetSource([this] {
      fp::PointerFrame f = next;
      next = fp::PointerFrame{};
      next.mousePresent = false;
      return f;
    });
  }
  // A finger down at `at` (screen pixels) in one frame of `world`, up in the next.
  void Tap(fp::test::TestWorld& world, fp::Vector2 at) {
    for (fp::TouchPhase phase : {fp::TouchPhase::Began, fp::TouchPhase::Ended}) {
      fp::Touch t;
      t.position = at;
      t.phase = phase;
      next.touches = {t};
      world.Step();
    }
  }

  fp::PointerFrame next;
};

}  // namespace fp::game::test
