// Pointer dispatch in a headless world: taps, drags, hover, click counts, bubbling,
// handlers redirecting the press and drag targets, event triggers, canvas groups
// and a throwing handler.

#include "tests/ui/UITestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace fp::test {

// Records every pointer event it gets as "<object>:<event>".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  FP_OBJECT(Recorder, Behaviour)
public:
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData& e) override {
    Note("down");
    // Set after the note, so this object still logs its own down; the release then goes to
    // pressTo.
    if (pressTo) e.pointerPress = pressTo;
  }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Note("click");
    lastClickCount = e.clickCount;
  }
  void OnBeginDrag(PointerEventData& e) override {
    Note("begin-drag");
    // Replaces the drag target from inside the event: later drag and end-drag calls go to dragTo
    // and no longer to this object.
    if (dragTo) e.pointerDrag = dragTo;
  }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }

  GameObject* pressTo = nullptr;
  GameObject* dragTo = nullptr;
  int lastClickCount = 0;

private:
  // One log shared by the recorders keeps the order of events across objects, which the tests
  // compare as a whole.
  void Note(const char* what) { EventLog().push_back(gameObject()->name() + ":" + what); }
};

// Only takes clicks (a parent that children bubble to).
class ClickOnly : public Behaviour, public IPointerClickHandler {
  FP_OBJECT(ClickOnly, Behaviour)
public:
  void OnPointerClick(PointerEventData&) override { EventLog().push_back(gameObject()->name() + ":click"); }
};

// Throws from its down handler.
class Thrower : public Behaviour, public IPointerDownHandler {
  FP_OBJECT(Thrower, Behaviour)
public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

namespace {

using Log = std::vector<std::string>;

// Empties the log as it reads it, so each check sees just the events since the last one.
Log Take() {
  Log l = EventLog();
  EventLog().clear();
  return l;
}

TEST(PointerEvents, TapGivesEnterDownUpClickExit) {
  UIWorld ui;
  ui.Box("A", {100, 100}, {80, 80})->AddComponent<Recorder>();
  // A lifted finger is no longer over anything, so a tap ends with an exit after the click.
  ui.Tap({100, 100});
  EXPECT_EQ(Take(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
  ui.Tap({400, 400});  // over nothing
  EXPECT_TRUE(Take().empty());
}

TEST(PointerEvents, DragBeyondThresholdGivesDragEventsInReleaseOrderAndNoClick) {
  UIWorld ui;
  ui.Box("A", {100, 100}, {80, 80})->AddComponent<Recorder>();
  ui.Box("Slot", {300, 100}, {80, 80})->AddComponent<Recorder>();
  ui.Finger(0, {100, 100}, TouchPhase::Began);
  ui.Finger(0, {105, 100}, TouchPhase::Moved);  // under the 10-pixel threshold
  EXPECT_EQ(Take(), (Log{"A:enter", "A:down"}));
  // 30 pixels from the press: the drag begins, and the same move already gives a first drag event.
  ui.Finger(0, {130, 100}, TouchPhase::Moved);
  EXPECT_EQ(Take(), (Log{"A:begin-drag", "A:drag"}));
  // Leaving A does not end its drag: hover and drag target are tracked apart. The hover change
  // comes first in the frame, the drag last.
  ui.Finger(0, {300, 100}, TouchPhase::Moved);
  Log moved = Take();
  EXPECT_EQ(moved.front(), "A:exit");
  EXPECT_EQ(moved.back(), "A:drag");
  ui.Finger(0, {300, 100}, TouchPhase::Ended);
  // Release order: pointer-up, (no click after a drag), drop, end-drag, then the finger leaves.
  EXPECT_EQ(Take(), (Log{"A:up", "Slot:drop", "A:end-drag", "Slot:exit"}));
}

TEST(PointerEvents, SecondTouchUpDoesNotEndTheFirstDrag) {
  UIWorld ui;
  ui.Box("A", {100, 100}, {80, 80})->AddComponent<Recorder>();
  ui.Box("B", {400, 100}, {80, 80})->AddComponent<Recorder>();
  auto touch = [](int id, Vector2 p, TouchPhase ph) {
    Touch t;
    t.fingerId = id, t.position = p, t.phase = ph;
    return t;
  };
  ui.Fingers({touch(0, {100, 100}, TouchPhase::Began)});
  // Finger 0 has moved 40 pixels and is dragging when finger 1 presses B. Each finger keeps its
  // own press and drag state, so lifting finger 1 clicks B and leaves A's drag running.
  ui.Fingers({touch(0, {140, 100}, TouchPhase::Moved), touch(1, {400, 100}, TouchPhase::Began)});
  ui.Fingers({touch(0, {150, 100}, TouchPhase::Moved), touch(1, {400, 100}, TouchPhase::Ended)});
  Log l = Take();
  // Counts instead of a full list: the order between the two fingers' events is not part of the
  // test.
  EXPECT_EQ(std::count(l.begin(), l.end(), "A:end-drag"), 0);
  EXPECT_EQ(std::count(l.begin(), l.end(), "B:click"), 1);
  ui.Fingers({touch(0, {160, 100}, TouchPhase::Moved)});
  EXPECT_EQ(Take(), (Log{"A:drag"}));
  ui.Fingers({touch(0, {160, 100}, TouchPhase::Ended)});
  l = Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "A:end-drag"), 1);
}

TEST(PointerEvents, HandlersRedirectDragAndPressTargets) {
  UIWorld ui;
  // Far from the finger's path, so the list can get drag events only through dragTo.
  GameObject* list = ui.Box("List", {500, 500}, {10, 10});
  list->AddComponent<Recorder>();
  auto* item = ui.Box("Item", {100, 100}, {80, 80})->AddComponent<Recorder>();
  item->dragTo = list;
  ui.Finger(0, {100, 100}, TouchPhase::Began);
  // Item spans x 60 to 140. This move starts the drag; once the drag target differs from the
  // pressed object the press is released, so Item gets an up but no click. At 140 the finger is
  // still on the edge of Item, at 150 it has left, hence the exit between the two list drags.
  ui.Finger(0, {140, 100}, TouchPhase::Moved);
  ui.Finger(0, {150, 100}, TouchPhase::Moved);
  ui.Finger(0, {150, 100}, TouchPhase::Ended);
  // The item began the drag and handed it to the list; the item's press ends at once.
  // (The finger leaves the item on the way: it exits while the list keeps the drag.)
  EXPECT_EQ(Take(), (Log{"Item:enter", "Item:down", "Item:begin-drag", "Item:up", "List:drag", "Item:exit",
                         "List:drag", "List:end-drag"}));

  auto* other = ui.Box("Other", {700, 700}, {10, 10})->AddComponent<Recorder>();
  item->dragTo = nullptr;
  item->pressTo = other->gameObject();
  ui.Tap({100, 100});
  // The press now belongs to Other: it gets the up; no click, since the release is not over it.
  EXPECT_EQ(Take(), (Log{"Item:enter", "Item:down", "Other:up", "Item:exit"}));
}

TEST(PointerEvents, HoverListFollowsTheHierarchy) {
  UIWorld ui;
  GameObject* parent = ui.Box("Parent", {200, 200}, {200, 200});
  parent->AddComponent<Recorder>();
  ui.Box("Child", {150, 150}, {40, 40}, parent)->AddComponent<Recorder>();  // parent-local: screen (250, 250)
  // Parent covers 100 to 300 on both axes, Child 230 to 270: (120, 120) is over the parent alone.
  ui.Mouse({120, 120});
  EXPECT_EQ(Take(), (Log{"Parent:enter"}));
  ui.Mouse({250, 250});
  EXPECT_EQ(Take(), (Log{"Child:enter"}));  // the parent stays entered
  // The module keeps one record for the mouse and updates it in place; the last check reads the
  // emptied hover list through the same pointer.
  PointerEventData* d = ui.events().inputModule().GetPointerData(PointerEventData::kMouseLeftId);
  ASSERT_NE(d, nullptr);
  // Every object from the pointer's up to the root is hovered, handler or not.
  ASSERT_EQ(d->hovered.size(), 3u);
  std::vector<std::string> names;
  for (const Ref<GameObject>& h : d->hovered) names.push_back(h.get()->name());
  // Sorted because the order within hovered is not under test.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Child", "Parent"}));
  EXPECT_EQ(d->pointerEnter.get()->name(), "Child");
  ui.Mouse({120, 120});
  EXPECT_EQ(Take(), (Log{"Child:exit"}));
  ui.Mouse({900, 600});
  EXPECT_EQ(Take(), (Log{"Parent:exit"}));
  EXPECT_TRUE(d->hovered.empty());
}

TEST(PointerEvents, ClickCountRisesForQuickPressesOnTheSameTarget) {
  UIWorld ui;
  auto* a = ui.Box("A", {100, 100}, {80, 80})->AddComponent<Recorder>();
  ui.Mouse({100, 100}, true);
  ui.Mouse({100, 100}, false, true);
  EXPECT_EQ(a->lastClickCount, 1);
  ui.Mouse({100, 100}, true);
  ui.Mouse({100, 100}, false, true);
  EXPECT_EQ(a->lastClickCount, 2);  // about 0.07 s apart on the test clock
  // Too long a pause for the next press to continue the series, so the count starts at 1 again.
  ui.world().StepSeconds(0.5);
  ui.Mouse({100, 100}, true);
  ui.Mouse({100, 100}, false, true);
  EXPECT_EQ(a->lastClickCount, 1);
}

TEST(PointerEvents, EventsBubbleToTheFirstHandlerAbove) {
  UIWorld ui;
  GameObject* parent = ui.Box("Parent", {200, 200}, {200, 200});
  parent->AddComponent<ClickOnly>();
  ui.Box("Child", {100, 100}, {40, 40}, parent);
  // Hits Child's centre, at 100 + 100 on each axis. Child has no handler, so the click climbs to
  // Parent.
  ui.Tap({200, 200});
  EXPECT_EQ(Take(), (Log{"Parent:click"}));
}

TEST(PointerEvents, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
  UIWorld ui;
  ui.Box("Below", {100, 100}, {80, 80})->AddComponent<ClickOnly>();
  GameObject* group = ui.Box("Group", {100, 100}, {80, 80});
  group->AddComponent<ClickOnly>();
  auto* g = group->AddComponent<CanvasGroup>();
  ui.Tap({100, 100});
  EXPECT_EQ(Take(), (Log{"Group:click"}));  // drawn later: on top
  // Group keeps its handler, but the pointer search now skips it and finds Below at the same spot.
  g->SetBlocksRaycasts(false);
  ui.Tap({100, 100});
  EXPECT_EQ(Take(), (Log{"Below:click"}));
}

TEST(PointerEvents, EventTriggerEntriesAddedAtRunTimeAnswer) {
  UIWorld ui;
  GameObject* go = ui.Box("Trigger", {100, 100}, {80, 80});
  auto* trigger = go->AddComponent<EventTrigger>();
  auto* button = ui.Box("Target", {600, 600}, {10, 10})->AddComponent<Button>();
  int viaList = 0, viaListener = 0;
  // The button lies away from the taps, so viaList can rise only when the entry calls Press on it.
  button->clicked().Add(Callback<>::Lambda([&] { ++viaList; }));
  ui.Tap({100, 100});
  EXPECT_EQ(viaList, 0);

  EventTrigger::Entry& entry = trigger->AddEntry(EventTriggerType::PointerClick);
  // Names the target's method by string; Press on an interactable button raises clicked, the same
  // signal a real click raises.
  entry.callback.Add({button, "Press", {}, false});
  entry.listeners.Add(Callback<BaseEventData&>::Lambda([&](BaseEventData& e) {
    ++viaListener;
    e.Use();
  }));
  ui.Tap({100, 100});
  EXPECT_EQ(viaList, 1);
  EXPECT_EQ(viaListener, 1);

  // Entries are looked up when an event comes, so removing them takes effect at the next tap. The
  // entry reference is not used past this point.
  trigger->triggers().clear();
  ui.Tap({100, 100});
  EXPECT_EQ(viaList, 1);
  EXPECT_EQ(viaListener, 1);
}

TEST(PointerEvents, ExceptionInHandlerIsLoggedAndLaterEventsArrive) {
  UIWorld ui;
  GameObject* go = ui.Box("A", {100, 100}, {80, 80});
  // Added ahead of the recorder on the same object. Each handler call is guarded by itself, so the
  // throw stops neither the recorder's down nor the up and click that follow.
  go->AddComponent<Thrower>();
  go->AddComponent<Recorder>();
  ui.Tap({100, 100});
  EXPECT_TRUE(ui.world().log().Contains("[ERROR] [UI] Exception in Thrower.OnPointerDown on \"A\": broken handler",
                                        LogSeverity::Error));
  EXPECT_EQ(Take(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST(PointerEvents, ButtonClicksWhenInteractableAndTintsWhilePressed) {
  UIWorld ui;
  GameObject* go = ui.Box("Button", {100, 100}, {80, 80});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->clicked().Add(Callback<>::Lambda([&] { ++clicks; }));
  ui.Finger(0, {100, 100}, TouchPhase::Began);
  ui.world().StepSeconds(0.2);  // past the 0.1 s fade
  EXPECT_NEAR(go->GetComponent<ui::Image>()->tint().r, button->colors().m_PressedColor.r, 1e-4f);
  ui.Finger(0, {100, 100}, TouchPhase::Ended);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.events().currentSelectedGameObject(), go);

  button->SetInteractable(false);
  ui.Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  // Turns the button's own flag back on, so the last tap is refused by the canvas group alone:
  // both must allow the click.
  button->SetInteractable(true);
  go->AddComponent<CanvasGroup>()->SetInteractable(false);
  ui.Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fp::test
