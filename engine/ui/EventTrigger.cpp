/*
 * Runs the authored calls, then the run-time listeners, of each entry matching an event's type.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/UICodecs.h"

namespace fp {

// The reference points into the vector, so fill the entry in before adding another.
EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  m_Delegates.emplace_back();
  m_Delegates.back().eventID = type;
  return m_Delegates.back();
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
  // By index: a callback may add or clear entries; those it adds answer later events.
  size_t count = m_Delegates.size();
  for (size_t i = 0; i < count && i < m_Delegates.size(); ++i) {
    if (m_Delegates[i].eventID != type) continue;
    // Copied because a callback that changes the entries could free the lists being run.
    ActionList calls = m_Delegates[i].callback;
    Action<BaseEventData&> listeners = m_Delegates[i].listeners;
    calls.Invoke();
    listeners.Invoke(e);
  }
}

// `listeners` is not listed, so it is filled from code alone.
void EventTrigger::Entry::Reflect(StructBuilder<Entry>& s) {
  s.Field("eventID", &Entry::eventID).Field("callback", &Entry::callback);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) { t.Field("m_Delegates", &EventTrigger::m_Delegates); }

}  // namespace fp
