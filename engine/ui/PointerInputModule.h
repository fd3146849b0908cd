#pragma once
// Turns mouse and touch input into UI events, once per frame at the UI step.
//
// Per pointer (mouse buttons -1/-2/-3, fingers by id; fingers take precedence: a
// frame with touches ignores the mouse):
// - moving: exit/enter along the hierarchy between the old and the new object
//   (the hover list); the left mouse button carries hover for the mouse;
// - press: pointer-down bubbles to the first down handler (else click handler),
//   which becomes the press target; click counts rise for presses on the same
//   target within kClickInterval; the drag target is the first drag handler;
// - move with a drag target: begin-drag once the pointer is further than the event
//   system's drag threshold from the press, then drag on each move; a drag ends
//   any chance of a click, and a press target that is not the drag target gets its
//   pointer-up at once;
// - release: pointer-up to the press target, click (when the release is over the
//   press target's click handler and no drag happened), drop on the object under
//   the pointer (when dragging), end-drag to the drag target; a finger then exits;
// - scroll (mouse): bubbles to the first scroll handler.
// Keyboard: Return/KeypadEnter submit and Escape cancels on the selected object,
// arrow keys send move; update-selected goes to the selected object every frame.
//
// This is the engine's own module and the base of the game's: a derived module
// overrides the choice calls and Process, and builds on the protected steps
// (pointer data, raycast, press, release, hover, drag, touches) instead of
// repeating them. The event system picks the module to run (EventSystem.h).

#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace fp {

class EventSystem;
class GameObject;

// One frame of pointer input; read from fp::Input unless a source is set.
struct PointerFrame {
  std::vector<Touch> touches;
  bool mousePresent = true;
  Vector2 mousePosition{0};
  bool buttonDown[3] = {false, false, false};  // went down this frame
  bool buttonUp[3] = {false, false, false};    // went up this frame
  Vector2 scrollDelta{0};
  bool submit = false, cancel = false;
  Vector2 move{0};  // -1, 0 or 1 per axis, this frame's arrow presses
};

class PointerInputModule {
public:
  static constexpr float kClickInterval = 0.3f;  // seconds of real time between presses of a multi-click

  explicit PointerInputModule(EventSystem& system) : system_(system) {}
  virtual ~PointerInputModule() = default;
  PointerInputModule(const PointerInputModule&) = delete;
  PointerInputModule& operator=(const PointerInputModule&) = delete;

  // The event system's calls, each frame at the UI step (EventSystem.h says how
  // it chooses): UpdateModule on every module, then Process on the chosen one.
  virtual void UpdateModule() {}
  virtual bool IsModuleSupported() const { return true; }
  // Whether this frame's input asks for this module (a module that is not the
  // current one takes over when it does).
  virtual bool ShouldActivateModule() { return true; }
  virtual void ActivateModule() {}
  // Switched away from: every pointer is dropped.
  virtual void DeactivateModule() { Deactivate(); }
  virtual void Process();
  void Process(const PointerFrame& frame);

  // Tests and replays feed frames here; empty: read fp::Input.
  void SetSource(std::function<PointerFrame()> source) { source_ = std::move(source); }

  // The data of a pointer that is being tracked, else null.
  PointerEventData* GetPointerData(int pointerId);
  bool IsPointerOverGameObject(int pointerId) const;
  // Drops every pointer (exits sent, drags ended): the module is being switched off.
  void Deactivate();

protected:
  EventSystem& eventSystem() const { return system_; }
  bool hasSource() const { return static_cast<bool>(source_); }
  // This frame's pointer input: the source's frame, else fp::Input's.
  PointerFrame ReadFrame();

  PointerEventData& Data(int pointerId, bool* created = nullptr);
  void Raycast(PointerEventData& data);
  void ProcessPress(PointerEventData& data);
  void ProcessRelease(PointerEventData& data, bool exitAfter);
  void ProcessMove(PointerEventData& data, GameObject* over);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ProcessTouches(const PointerFrame& f);

private:
  void ProcessMouse(const PointerFrame& f);
  void ProcessKeys(const PointerFrame& f);

  EventSystem& system_;
  std::function<PointerFrame()> source_;
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  bool mouseInit_ = false;
};

}  // namespace fp
