/*
 * Polls the event system's selected object and, when it differs from the stored one, shifts the
 * stored one into the previous slot and raises the event. The static accessors go through
 * GetInstance(), so even a plain read creates the persistent object when there is none. Awake()
 * claims the static handle and OnDestroy() gives it up; only the holder of the handle polls.
 */
#include "game/uinav/EventSystemTrackHistory.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace fp::game {

fp::Ref<EventSystemTrackHistory> EventSystemTrackHistory::m_Instance;

void EventSystemTrackHistory::Reflect(fp::TypeBuilder<EventSystemTrackHistory>& t) {
  // Shown for inspection; the history is made at run time and never saved.
  t.Field("m_CurrentSelected", &EventSystemTrackHistory::m_CurrentSelected)
      .Field("m_LastSelected", &EventSystemTrackHistory::m_LastSelected);
}

EventSystemTrackHistory* EventSystemTrackHistory::Existing() { return m_Instance.get(); }

EventSystemTrackHistory* EventSystemTrackHistory::GetInstance() {
  if (EventSystemTrackHistory* h = m_Instance.get()) return h;
  fp::GameObject* go = fp::GameObject::Create(kObjectName);
  fp::Object::DontDestroyOnLoad(go);
  go->SetHideFlags(fp::HideFlags::DontSave);
  return go->AddComponent<EventSystemTrackHistory>();
}

fp::GameObject* EventSystemTrackHistory::currentSelected() { return GetInstance()->m_CurrentSelected.get(); }
fp::GameObject* EventSystemTrackHistory::lastSelected() { return GetInstance()->m_LastSelected.get(); }
EventSystemTrackHistory::OnSelectHistoryUpdateEvent& EventSystemTrackHistory::onSelectEvent() {
  return GetInstance()->m_OnSelectEvent;
}

void EventSystemTrackHistory::Awake() {
  // The handle must not outlive its context: the next one starts without an instance.
  static const bool resetAdded = (fp::StaticResets::Add([] { m_Instance = nullptr; }), true);
  (void)resetAdded;
  if (EventSystemTrackHistory* other = m_Instance.get(); other && other != this) {
    fp::Log::Warning("[WARN] [UI] Multiple instances of EventSystemTrackHistory arent allowed");
    fp::Object::Destroy(this);
    return;
  }
  m_Instance = this;
}

void EventSystemTrackHistory::OnDestroy() {
  // A refused duplicate is destroyed too, and must not clear the handle of the instance that
  // stays.
  if (m_Instance.get() == this) m_Instance = nullptr;
}

void EventSystemTrackHistory::LateUpdate() {
  if (m_Instance.get() != this) return;  // refused, waiting for its removal
  fp::EventSystem* es = fp::EventSystem::current();
  // Without an event system the history stays as it was, rather than recording a cleared focus.
  if (!es) return;
  fp::GameObject* focused = es->currentSelectedGameObject();
  if (focused == m_CurrentSelected.get()) return;
  // Both fields change before the event, so when the focus goes from A to B a listener gets B and
  // already reads A from lastSelected().
  m_LastSelected = m_CurrentSelected;
  m_CurrentSelected = focused;
  m_OnSelectEvent.Invoke(focused);
}

}  // namespace fp::game
