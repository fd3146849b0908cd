#pragma once
// Remembers the UI focus: the control focused now and the one focused before it,
// and tells listeners when the focus moves. One per run, on a persistent object
// "EventSystemSelectHistory" made on first use; a second instance is refused
// ("Multiple instances of EventSystemTrackHistory arent allowed") and removed.
//
// It looks once a frame, in LateUpdate: the UI events step (the input module's
// moves, clicks and submits) and the Update routines that select a panel's start
// control have all run by then, so a control focused this frame is already the
// current one for end-of-frame work such as SelectableExplicitNavigateBack. Two
// moves within one frame count as one: the earlier focus is what was focused at
// the previous look.

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class EventSystemTrackHistory : public fp::Behaviour {
  FP_OBJECT(EventSystemTrackHistory, fp::Behaviour)
public:
  // Raised with the newly focused object (null when the focus was cleared).
  using OnSelectHistoryUpdateEvent = fp::Action<fp::GameObject*>;

  static constexpr const char* kObjectName = "EventSystemSelectHistory";

  // The instance, made (with its persistent object) when there is none.
  static EventSystemTrackHistory* GetInstance();
  // The instance if one exists, without making one.
  static EventSystemTrackHistory* Existing();
  static fp::GameObject* currentSelected();
  static fp::GameObject* lastSelected();
  static OnSelectHistoryUpdateEvent& onSelectEvent();

  static void Reflect(fp::TypeBuilder<EventSystemTrackHistory>& t);

protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

private:
  fp::Ref<fp::GameObject> m_CurrentSelected;
  fp::Ref<fp::GameObject> m_LastSelected;
  OnSelectHistoryUpdateEvent m_OnSelectEvent;
  static fp::Ref<EventSystemTrackHistory> m_Instance;
};

}  // namespace fp::game
