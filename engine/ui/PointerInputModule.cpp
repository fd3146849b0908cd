/*
 * Turns a frame of input into UI events by keeping one data record per pointer id and updating it
 * in place. Keys go to the selected object first; then either the touches or the three mouse
 * buttons are handled. Each pointer is raycast at its new position, and the press, release, hover
 * and drag steps all read that raycast and the record's state. Handlers run in the middle of these
 * steps and may change the selection or the record, so the steps read references again after calls
 * instead of keeping copies.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

PointerFrame ReadInput() {
  PointerFrame f;
  f.touches = Input::touches();
  f.mousePresent = Input::mousePresent();
  f.mousePosition = Input::mousePosition();
  for (int b = 0; b < 3; ++b) f.buttonDown[b] = Input::GetMouseButtonDown(b), f.buttonUp[b] = Input::GetMouseButtonUp(b);
  f.scrollDelta = Input::mouseScrollDelta();
  f.submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
  f.cancel = Input::GetKeyDown(KeyCode::Escape);
  // Opposite arrows pressed in the same frame cancel to 0.
  f.move.x = float(Input::GetKeyDown(KeyCode::RightArrow)) - float(Input::GetKeyDown(KeyCode::LeftArrow));
  f.move.y = float(Input::GetKeyDown(KeyCode::UpArrow)) - float(Input::GetKeyDown(KeyCode::DownArrow));
  return f;
}

// Compares squared lengths, which needs no square root, and reaching the threshold exactly counts:
// with a threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
bool ShouldStartDrag(Vector2 press, Vector2 now, float threshold, bool useThreshold) {
  if (!useThreshold) return true;
  Vector2 d = now - press;
  return d.x * d.x + d.y * d.y >= threshold * threshold;
}

// Climbs from `a` and returns the first ancestor that `b` is also under. Null, for a null argument
// or unrelated hierarchies, makes the walks in HandleEnterExit run up to the root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform()->IsChildOf(t)) return t->gameObject();
  return nullptr;
}

}  // namespace

// Finds the pointer's record or creates it. `created` tells the caller that there is no earlier
// position to take a delta from. The reference holds until the id is erased from the map.
PointerEventData& PointerInputModule::Data(int id, bool* created) {
  auto it = pointers_.find(id);
  if (it != pointers_.end()) {
    if (created) *created = false;
    return *it->second;
  }
  auto d = std::make_unique<PointerEventData>(&system_);
  d->pointerId = id;
  if (created) *created = true;
  return *(pointers_[id] = std::move(d));
}

PointerEventData* PointerInputModule::GetPointerData(int id) {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second->pointerEnter;
}

void PointerInputModule::Raycast(PointerEventData& d) {
  std::vector<RaycastResult> hits;
  system_.RaycastAll(d, hits);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // A miss still records where the pointer was, with no object set.
  if (hits.empty()) d.pointerCurrentRaycast.screenPosition = d.position;
}

PointerFrame PointerInputModule::ReadFrame() { return source_ ? source_() : ReadInput(); }

void PointerInputModule::Process() { Process(ReadFrame()); }

void PointerInputModule::Process(const PointerFrame& f) {
  ProcessKeys(f);
  if (!f.touches.empty()) ProcessTouches(f);
  else if (f.mousePresent) ProcessMouse(f);
}

void PointerInputModule::ProcessKeys(const PointerFrame& f) {
  GameObject* selected = system_.currentSelectedGameObject();
  if (!selected) return;
  BaseEventData data(&system_);
  ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
  // Switching navigation events off stops move, submit and cancel, but update-selected has already
  // been sent.
  if (!system_.sendNavigationEvents()) return;
  if (f.move.x != 0 || f.move.y != 0) {
    AxisEventData axis(&system_);
    axis.moveVector = f.move;
    // The larger axis decides and a tie goes to the horizontal one: (1, 1) is Right, (0, -1) is
    // Down.
    axis.moveDir = std::fabs(f.move.x) >= std::fabs(f.move.y) ? (f.move.x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                             : (f.move.y > 0 ? MoveDirection::Up : MoveDirection::Down);
    // The selection is read again before each event, because an earlier handler may have changed
    // or cleared it.
    if (GameObject* s = system_.currentSelectedGameObject())
      ExecuteEvents::Execute(s, axis, &IMoveHandler::OnMove, "OnMove");
  }
  if (f.submit)
    if (GameObject* s = system_.currentSelectedGameObject()) {
      BaseEventData e(&system_);
      ExecuteEvents::Execute(s, e, &ISubmitHandler::OnSubmit, "OnSubmit");
    }
  if (f.cancel)
    if (GameObject* s = system_.currentSelectedGameObject()) {
      BaseEventData e(&system_);
      ExecuteEvents::Execute(s, e, &ICancelHandler::OnCancel, "OnCancel");
    }
}

void PointerInputModule::ProcessTouches(const PointerFrame& f) {
  for (const Touch& t : f.touches) {
    bool created = false;
    PointerEventData& d = Data(t.fingerId, &created);
    d.Reset();
    // A finger that has just landed has no meaningful earlier position; without the zero, the jump
    // from the old or default one would count as movement.
    d.delta = created || t.phase == TouchPhase::Began ? Vector2(0) : t.position - d.position;
    d.position = t.position;
    d.scrollDelta = Vector2(0);
    d.button = PointerEventData::InputButton::Left;
    Raycast(d);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (pressed) ProcessPress(d);
    // A lifted finger skips hover and drag and goes straight to the release, which uses the
    // raycast just made at its final position.
    if (!released) {
      ProcessMove(d, d.pointerCurrentRaycast.gameObject.get());
      ProcessDrag(d);
    } else {
      ProcessRelease(d, true);
      // Forgets the finger, so `d` dangles from here on and a later touch with this id starts with
      // a fresh record.
      pointers_.erase(t.fingerId);
    }
  }
}

void PointerInputModule::ProcessMouse(const PointerFrame& f) {
  static const int kIds[3] = {PointerEventData::kMouseLeftId, PointerEventData::kMouseRightId,
                              PointerEventData::kMouseMiddleId};
  // The left button's data carries the position, hover and scroll for the mouse.
  for (int b = 0; b < 3; ++b) {
    bool created = false;
    PointerEventData& d = Data(kIds[b], &created);
    d.Reset();
    d.delta = created ? Vector2(0) : f.mousePosition - d.position;
    d.position = f.mousePosition;
    d.scrollDelta = b == 0 ? f.scrollDelta : Vector2(0);
    d.button = PointerEventData::InputButton(b);
    Raycast(d);
    // Press comes before release, so a button that went down and up within one frame still gets
    // both. Release comes before the drag step, which then finds no drag target and sends nothing
    // after the end-drag.
    if (f.buttonDown[b]) ProcessPress(d);
    if (f.buttonUp[b]) ProcessRelease(d, false);
    if (b == 0) ProcessMove(d, d.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(d);
    if (b == 0 && d.IsScrolling()) {
      GameObject* over = d.pointerCurrentRaycast.gameObject.get();
      ExecuteEvents::ExecuteHierarchy(over, d, &IScrollHandler::OnScroll, "OnScroll");
    }
  }
}

void PointerInputModule::ProcessPress(PointerEventData& d) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  d.eligibleForClick = true;
  // With no delta, the drag step later in this frame returns early, so a press cannot begin a drag
  // in its own frame.
  d.delta = Vector2(0);
  d.dragging = false;
  // Restored before OnInitializePotentialDrag is sent, so a handler can turn the threshold off for
  // this press alone.
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  system_.DeselectIfSelectionChanged(over, d);
  // A finger has no hover before it lands, so the enter events are sent here, ahead of
  // pointer-down.
  if (d.pointerEnter.get() != over) HandleEnterExit(d, over);

  // A down handler may name another press target by setting pointerPress.
  d.pointerPress = nullptr;
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
  if (GameObject* chosen = d.pointerPress.get()) pressed = chosen;
  else if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  float now = Time::unscaledTime();
  if (pressed && pressed == d.lastPress.get()) {
    // The interval runs from the previous press, not the first: presses at 1.0 s and 1.2 s count 1
    // and 2, and one at 1.6 s starts again at 1.
    d.clickCount = now - d.clickTime < kClickInterval ? d.clickCount + 1 : 1;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.lastPress = pressed;
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = d.pointerDrag.get())
    ExecuteEvents::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                           "OnInitializePotentialDrag");
}

// Ends a press in a fixed order: pointer-up, click, drop, end-drag, then hover. The press fields
// are cleared before end-drag, but `dragging` and `pointerDrag` stay set until that handler has
// run.
void PointerInputModule::ProcessRelease(PointerEventData& d, bool exitAfter) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  if (GameObject* press = d.pointerPress.get())
    ExecuteEvents::Execute(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
  // Looked up from the object under the release, not under the press, so letting go over another
  // handler's object gives no click.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (GameObject* press = d.pointerPress.get(); press && press == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute(press, d, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
  // Drop precedes end-drag, so the receiving object reacts while the drag is still in progress.
  if (d.pointerDrag && d.dragging) ExecuteEvents::ExecuteHierarchy(over, d, &IDropHandler::OnDrop, "OnDrop");
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    ExecuteEvents::Execute(drag, d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
  d.dragging = false;
  d.pointerDrag = nullptr;
  if (exitAfter) {
    HandleEnterExit(d, nullptr);
  } else if (over != d.pointerEnter.get()) {
    // The mouse stays: re-enter what is under it now that the press is over.
    HandleEnterExit(d, nullptr);
    // The first call empties the hover list with exits; this one then sends enter along the whole
    // new chain.
    HandleEnterExit(d, over);
  }
}

void PointerInputModule::ProcessMove(PointerEventData& d, GameObject* over) { HandleEnterExit(d, over); }

// Does nothing while the pointer rests. Once `dragging` is set the threshold is no longer tested,
// so moving back near the press point keeps the drag going.
void PointerInputModule::ProcessDrag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.pointerDrag) return;
  if (!d.dragging && ShouldStartDrag(d.pressPosition, d.position, float(system_.pixelDragThreshold()), d.useDragThreshold)) {
    ExecuteEvents::Execute(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
    // Set after the begin handler returns, and the first OnDrag follows in the same call.
    d.dragging = true;
    d.eligibleForClick = false;  // a drag is not a tap
  }
  if (!d.dragging) return;
  // The begin-drag handler may have handed the drag to another object.
  if (GameObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
    ExecuteEvents::Execute(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    // Clearing the target keeps the release from sending it a second pointer-up.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute(drag, d, &IDragHandler::OnDrag, "OnDrag");
}

// Moves the hover from `pointerEnter` to `newEnter`, sending events only to the parts of the two
// chains that differ. Going from A/B/C to A/D exits C and B and enters D, while A hears nothing. A
// null `newEnter` exits everything.
void PointerInputModule::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  // Also covers a `pointerEnter` that no longer resolves: there is no old chain to climb, so the
  // recorded hover list says who still needs an exit.
  if (!newEnter || !d.pointerEnter) {
    // Taken out of the record first, so the loop runs over a list that handlers cannot reach
    // through `d`.
    std::vector<Ref<GameObject>> hovered = std::move(d.hovered);
    d.hovered.clear();
    for (const Ref<GameObject>& h : hovered)
      if (GameObject* go = h.get()) ExecuteEvents::Execute(go, d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
    if (!newEnter) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  // Makes it cheap to call every frame while the pointer stays on one object.
  if (d.pointerEnter.get() == newEnter) return;
  GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
  if (GameObject* old = d.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && t == common->transform()) break;
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute(go, d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
      std::erase_if(d.hovered, [go](const Ref<GameObject>& h) { return !h || h.get() == go; });
    }
  }
  d.pointerEnter = newEnter;
  // The chain is collected before any enter handler runs, so a handler that reparents objects
  // cannot alter the walk; ones destroyed meanwhile are skipped below.
  std::vector<GameObject*> chain;
  for (Transform* t = newEnter->transform(); t; t = t->parent()) {
    if (common && t == common->transform()) break;
    chain.push_back(t->gameObject());
  }
  for (GameObject* go : chain) {  // deepest first, as the pointer meets them
    if (!IsAlive(go)) continue;
    ExecuteEvents::Execute(go, d, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
    d.hovered.emplace_back(go);
  }
}

void PointerInputModule::Deactivate() {
  for (auto& [id, d] : pointers_) {
    // With the raycast blanked, the release sees nothing under the pointer: pointer-up and
    // end-drag still go out, but no drop lands on the object last hovered.
    d->pointerCurrentRaycast = RaycastResult{};
    ProcessRelease(*d, true);
  }
  pointers_.clear();
}

}  // namespace fp
