#pragma once
// Answers every UI event with authored call lists: each entry names an event type
// and an ActionList. Code may clear the entries and add new ones while the game
// runs; an entry also carries `listeners`, run-time callbacks that get the event
// data. All entries of the event's type run, in order.
//   {"type": "EventTrigger", "fields": {"m_Delegates": [
//     {"eventID": "PointerClick", "callback": [{"target": {"ref": 4}, "operation": "Open"}]}]}}
// Like the other handlers, it takes every event type, so a trigger on an object stops
// the bubbling of all of them there.

#include "engine/assets/ActionList.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTriggerType.h"

#include <vector>

namespace fp {

template <class S>
class StructBuilder;

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler,
                           public IUpdateSelectedHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public IMoveHandler,
                           public ISubmitHandler,
                           public ICancelHandler {
  FP_OBJECT(EventTrigger, Behaviour)
public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    ActionList callback;                  // authored calls (the event is not passed)
    Action<BaseEventData&> listeners;     // run-time callbacks
    static void Reflect(StructBuilder<Entry>& s);
  };

  std::vector<Entry>& triggers() { return m_Delegates; }
  const std::vector<Entry>& triggers() const { return m_Delegates; }
  // Appends an entry for `type` and returns it to fill in.
  Entry& AddEntry(EventTriggerType type);

  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
  void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
  void OnMove(AxisEventData& e) override { Run(EventTriggerType::Move, e); }
  void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel, e); }

  static void Reflect(TypeBuilder<EventTrigger>& t);

private:
  void Run(EventTriggerType type, BaseEventData& e);
  std::vector<Entry> m_Delegates;
};

}  // namespace fp
