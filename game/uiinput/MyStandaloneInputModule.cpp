/*
 * Turns each frame's input into UI events for the focused control and for the pointer.
 * UpdateModule has to run first, since it stores the frame and the key flag that
 * ShouldActivateModule and Process rely on. Process then goes from the update event to moves, to
 * submit and cancel, and last to touches or the mouse; a used event stops the later key steps but
 * not the pointer. Keys and mouse meet in m_CursorDisabled: a move or the wheel can set it, mouse
 * motion or a press clears it, and hover depends on it.
 */
#include "game/uiinput/MyStandaloneInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "game/flow/Input.h"
#include "game/uiinput/HighlightOnInput.h"
#include "game/uiinput/OpenDropdowns.h"

#include <cmath>
#include <memory>

namespace fp::game {

namespace {

using GameInput = fp::game::Input;

bool NearlyZero(float v) { return std::fabs(v) < 1e-6f; }

// Inside the dead zone there is no direction: a button edge whose axis reads 0
// (both arrows of an axis held) moves nowhere rather than to the left.
fp::MoveDirection DirectionOf(fp::Vector2 v, float deadZone) {
  // Compares squares to save the root. With a dead zone of 0.6 the limit is 0.36: (0.5, 0.3) gives
  // 0.34 and no direction, (0.5, 0.4) gives 0.41 and Right.
  if (v.x * v.x + v.y * v.y < deadZone * deadZone) return fp::MoveDirection::None;
  // A tie goes to the horizontal: (1, 1) is Right, not Up.
  if (std::fabs(v.x) >= std::fabs(v.y)) return v.x > 0 ? fp::MoveDirection::Right : fp::MoveDirection::Left;
  return v.y > 0 ? fp::MoveDirection::Up : fp::MoveDirection::Down;
}

}  // namespace

MyStandaloneInputModule& MyStandaloneInputModule::Install(fp::EventSystem& events) {
  // Ownership passes to the event system, so the returned reference must not be used after the
  // module is gone from it.
  return static_cast<MyStandaloneInputModule&>(events.AddInputModule(std::make_unique<MyStandaloneInputModule>(events)));
}

MyStandaloneInputModule::MyStandaloneInputModule(fp::EventSystem& events)
    : fp::PointerInputModule(events), m_CursorVisible(fp::Input::cursorVisible()) {}

fp::PointerFrame MyStandaloneInputModule::ReadGatedFrame() {
  if (hasSource()) return ReadFrame();
  fp::PointerFrame f;
  f.touches = GameInput::touches();
  f.mousePresent = GameInput::mousePresent();
  f.mousePosition = GameInput::mousePosition();
  for (int b = 0; b < 3; ++b) {
    f.buttonDown[b] = GameInput::GetMouseButtonDown(b);
    f.buttonUp[b] = GameInput::GetMouseButtonUp(b);
  }
  f.scrollDelta = GameInput::mouseScrollDelta();
  return f;
}

bool MyStandaloneInputModule::NamesSetUp() const {
  fp::InputService* input = fp::InputService::Current();
  if (!input) return false;
  const fp::InputState& s = input->state();
  return s.AxisRaw(m_HorizontalAxis) || s.AxisRaw(m_VerticalAxis) || s.Button(m_SubmitButton) || s.Button(m_CancelButton);
}

void MyStandaloneInputModule::UpdateModule() {
  // Read before the gate test, so that a shut gate still replaces the last frame's presses and
  // touches instead of leaving them to be processed again.
  frame_ = ReadGatedFrame();
  keysSetUp_ = NamesSetUp();
  // While the gate is shut the mouse reads (0, 0); taking that as a position would
  // count the return to the real one as a mouse move and give the resting pointer
  // the focus back after every scene change.
  if (!GameInput::enableInput()) return;
  // The old position is shifted before the new one is stored; their difference is the movement
  // that ShouldActivateModule tests.
  m_LastMousePosition = m_MousePosition;
  m_MousePosition = frame_.mousePosition;
}

bool MyStandaloneInputModule::IsModuleSupported() const {
  return m_ForceModuleActive || GameInput::mousePresent() || GameInput::touchSupported();
}

bool MyStandaloneInputModule::ShouldActivateModule() {
  if (!fp::PointerInputModule::ShouldActivateModule()) return false;
  fp::Vector2 moved = m_MousePosition - m_LastMousePosition;
  // keysSetUp_ is tested first so that no name is looked up when the settings hold none of them.
  bool keys = keysSetUp_ && (GameInput::GetButtonDown(m_SubmitButton) || GameInput::GetButtonDown(m_CancelButton) ||
                             !NearlyZero(GameInput::GetAxisRaw(m_HorizontalAxis)) ||
                             !NearlyZero(GameInput::GetAxisRaw(m_VerticalAxis)));
  return m_ForceModuleActive || keys || moved.x * moved.x + moved.y * moved.y > 0 || frame_.buttonDown[0] ||
         !frame_.touches.empty();
}

void MyStandaloneInputModule::ActivateModule() {
  // The engine's event system has no configured first object; the focus it has
  // is kept (panels give theirs through HighlightOnInput).
  m_MousePosition = m_LastMousePosition = frame_.mousePosition;
}

void MyStandaloneInputModule::DeactivateModule() { ClearSelection(); }

void MyStandaloneInputModule::ClearSelection() {
  Deactivate();
  fp::EventSystem& events = eventSystem();
  if (!events.alreadySelecting()) events.SetSelectedGameObject(nullptr);
}

void MyStandaloneInputModule::Process() {
  fp::EventSystem& events = eventSystem();
  // A cancel may close a drop-down list; the back key must still see it open.
  if (keysSetUp_ && GameInput::GetButtonDown(m_CancelButton)) OpenDropdowns::Remember();
  // A control that uses this event keeps the frame's move and submit from being sent; a used move
  // likewise holds back submit and cancel.
  bool used = SendUpdateEventToSelectedObject();
  if (events.sendNavigationEvents() && keysSetUp_) {
    if (!used) used = SendMoveEventToSelectedObject();
    if (!used) SendSubmitEventToSelectedObject();
  }
  // The cursor was just hidden (keys or a controller took over): nothing stays
  // hovered, the focus stays where it was.
  bool visible = fp::Input::cursorVisible();
  // Only the change from visible to hidden counts. m_CursorVisible is updated below, so this runs
  // once for each hiding.
  if (visible != m_CursorVisible && !visible) {
    // Saved first because ClearSelection drops the focus, and as a Ref because handlers run by the
    // clearing may destroy the object.
    fp::Ref<fp::GameObject> keep = events.currentSelectedGameObject();
    ClearSelection();
    if (keep && !events.alreadySelecting()) events.SetSelectedGameObject(keep.get());
  }
  m_CursorVisible = visible;
  if (!frame_.touches.empty()) ProcessTouches(frame_);
  else if (frame_.mousePresent) ProcessMouseEvent();
}

bool MyStandaloneInputModule::SendUpdateEventToSelectedObject() {
  fp::EventSystem& events = eventSystem();
  fp::GameObject* selected = events.currentSelectedGameObject();
  if (!selected) return false;
  fp::BaseEventData e(&events);
  if (m_ExecuteType == ExecuteType::Normal)
    fp::ExecuteEvents::Execute(selected, e, &fp::IUpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
  else
    fp::ExecuteEvents::ExecuteHierarchy(selected, e, &fp::IUpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
  return e.used();
}

bool MyStandaloneInputModule::SendSubmitEventToSelectedObject() {
  fp::EventSystem& events = eventSystem();
  // A Ref, since the submit handler may destroy the object before cancel is sent.
  fp::Ref<fp::GameObject> selected = events.currentSelectedGameObject();
  if (!selected) return false;
  fp::BaseEventData e(&events);
  if (GameInput::GetButtonDown(m_SubmitButton))
    fp::ExecuteEvents::Execute(selected.get(), e, &fp::ISubmitHandler::OnSubmit, "OnSubmit");
  if (GameInput::GetButtonDown(m_CancelButton))
    fp::ExecuteEvents::Execute(selected.get(), e, &fp::ICancelHandler::OnCancel, "OnCancel");
  // One event object serves both sends, so either of them being used makes this true.
  return e.used();
}

bool MyStandaloneInputModule::GetRawMoveVector(fp::Vector2& move) const {
  move.x = GameInput::GetAxisRaw(m_HorizontalAxis);
  move.y = GameInput::GetAxisRaw(m_VerticalAxis);
  bool horizontal = GameInput::GetButtonDown(m_HorizontalAxis);
  bool vertical = GameInput::GetButtonDown(m_VerticalAxis);
  // An axis reading 0.3 on the frame of its press becomes 1; left at 0.3 it would fall inside the
  // dead zone and the press would move nothing. A reading of 0 stays 0.
  if (horizontal) {
    if (move.x < 0) move.x = -1;
    if (move.x > 0) move.x = 1;
  }
  if (vertical) {
    if (move.y < 0) move.y = -1;
    if (move.y > 0) move.y = 1;
  }
  return horizontal || vertical;
}

bool MyStandaloneInputModule::SendMoveEventToSelectedObject() {
  float t = fp::Time::unscaledTime();
  fp::Vector2 move{0};
  bool pressed = GetRawMoveVector(move);
  if (!pressed) {
    // Held: keep the direction of the press while the axes still lean that way.
    if (move.x * m_LastMovement.x > 0 || move.y * m_LastMovement.y > 0) {
      // After a press to the right stored (1, 0), a reading of (0.4, 0) still counts as (1, 0). At
      // zero or reversed the hold ends, and only a new button press can start another.
      move = m_LastMovement;
    } else {
      m_LastMovement = fp::Vector2(0);
      m_ConsecutiveMoveCount = 0;
      return false;
    }
  }
  m_LastMovement = move;
  bool similar = move.x * m_LastMoveVector.x + move.y * m_LastMoveVector.y > 0;
  if (!pressed) {
    // With the defaults, a press at 2.0 s moves at once, the first repeat comes after 2.5 s, and
    // later ones more than 0.1 s after the move before.
    float due = similar && m_ConsecutiveMoveCount == 1 ? m_PrevActionTime + m_RepeatDelay
                                                         : m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    if (!(t > due)) return false;
  }

  fp::EventSystem& events = eventSystem();
  // Taken before ClearSelection empties the focus; it is both the control to focus again and the
  // receiver of the move.
  fp::Ref<fp::GameObject> focused = events.currentSelectedGameObject();
  if (m_DisableCursorOnInput) {
    m_CursorDisabled = true;
    ClearSelection();
    if (fp::GameObject* f = focused.get(); f && f->activeInHierarchy()) {
      if (!events.alreadySelecting()) events.SetSelectedGameObject(f);
    } else if (fp::GameObject* top = HighlightOnInput::GetCurrent(); top && top != f) {
      if (!events.alreadySelecting()) events.SetSelectedGameObject(top);
    }
  }
  // Only to the control focused before: when there was none, this input has
  // given the focus and moves nothing.
  fp::AxisEventData e(&events);
  e.moveVector = move;
  e.moveDir = DirectionOf(move, kMoveDeadZone);
  fp::ExecuteEvents::Execute(focused.get(), e, &fp::IMoveHandler::OnMove, "OnMove");

  // Letting go sets the count to 0 but keeps m_LastMoveVector, so pressing the same way again
  // counts 1 and gets the full repeat delay.
  m_ConsecutiveMoveCount = similar ? m_ConsecutiveMoveCount + 1 : 1;
  m_LastMoveVector = move;
  m_PrevActionTime = t;
  return e.used();
}

fp::GameObject* MyStandaloneInputModule::InteractableAt(fp::GameObject* go) {
  // A control that is not interactable does not end the climb: a disabled button inside an enabled
  // one yields the outer object.
  for (fp::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    fp::GameObject* o = t->gameObject();
    for (fp::Selectable* s : o->GetComponents<fp::Selectable>())
      if (s->IsInteractable()) return o;
  }
  return nullptr;
}

void MyStandaloneInputModule::ProcessMouseEvent() {
  bool created = false;
  fp::PointerEventData& d = Data(fp::PointerEventData::kMouseLeftId, &created);
  d.Reset();
  // Needs the old d.position, so it precedes the assignment below. New data has no earlier
  // position, and a false jump from it would count as motion and switch the pointer on.
  d.delta = created ? fp::Vector2(0) : frame_.mousePosition - d.position;
  d.position = frame_.mousePosition;
  d.scrollDelta = frame_.scrollDelta;
  d.button = fp::PointerEventData::InputButton::Left;
  Raycast(d);
  if (!d.IsScrolling() && d.IsPointerMoving()) m_CursorDisabled = false;

  // Comes before the hover step so that a press which switches the pointer on gets its hover in
  // the same frame.
  ProcessMousePress(d, frame_.buttonDown[0], frame_.buttonUp[0]);

  if (!m_CursorDisabled) {
    ProcessMove(d, d.pointerCurrentRaycast.gameObject.get());
    if (m_SelectOnOver) {
      fp::EventSystem& events = eventSystem();
      // Relies on ProcessMove having just brought pointerEnter up to date.
      if (fp::GameObject* over = InteractableAt(d.pointerEnter.get());
          over && over != events.currentSelectedGameObject() && !events.alreadySelecting())
        events.SetSelectedGameObject(over);
    }
  }
  // Runs even with the pointer switched off, so key navigation does not cut off a drag in
  // progress.
  ProcessDrag(d);
  if (d.IsScrolling()) {
    fp::GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    fp::ExecuteEvents::ExecuteHierarchy(over, d, &fp::IScrollHandler::OnScroll, "OnScroll");
    // Set after this frame's hover step, so it takes effect from the next frame.
    if (m_DisableCursorOnInput) m_CursorDisabled = true;
  }
}

void MyStandaloneInputModule::ProcessMousePress(fp::PointerEventData& data, bool pressed, bool released) {
  if (pressed) {
    m_CursorDisabled = false;
    ProcessPress(data);
  }
  // Press goes before release, so a click that starts and ends within one frame is still handled
  // in order.
  if (released) ProcessRelease(data, false);
}

}  // namespace fp::game
