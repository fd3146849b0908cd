/*
 * Repoints the navigation of the selectable on the same object each time that object is selected.
 * OnSelect only starts a routine; at the end of the frame the routine asks the history for the
 * previous object and writes it into the flagged directions.
 */
#include "game/uinav/SelectableExplicitNavigateBack.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/uinav/EventSystemTrackHistory.h"

namespace fp::game {

void SelectableExplicitNavigateBack::Reflect(fp::TypeBuilder<SelectableExplicitNavigateBack>& t) {
  t.Field("up", &SelectableExplicitNavigateBack::up)
      .Field("down", &SelectableExplicitNavigateBack::down)
      .Field("left", &SelectableExplicitNavigateBack::left)
      .Field("right", &SelectableExplicitNavigateBack::right);
}

void SelectableExplicitNavigateBack::Awake() {
  EventSystemTrackHistory::GetInstance();
  if (!GetComponent<fp::Selectable>())
    fp::Log::Error("[ERROR] [UI] SelectableExplicitNavigateBack on \"{}\": the object has no selectable to navigate from",
                   gameObject()->name());
}

void SelectableExplicitNavigateBack::OnSelect(fp::BaseEventData&) {
  if (!fp::EventSystem::current()) return;
  StartCoroutine(PointBackAtEndOfFrame());
}

fp::Routine SelectableExplicitNavigateBack::PointBackAtEndOfFrame() {
  co_await fp::WaitForEndOfFrame{};
  fp::GameObject* last = EventSystemTrackHistory::lastSelected();
  fp::Selectable* back = last ? last->GetComponent<fp::Selectable>() : nullptr;
  fp::Selectable* mine = GetComponent<fp::Selectable>();
  // With no previous object, or one without a selectable, the existing links stay as they are
  // instead of being overwritten with null.
  if (!back || !mine) co_return;
  // The edits go to a local copy, so the mode and the unflagged directions carry over, and the
  // control sees nothing until SetNavigation hands the whole value back.
  fp::Navigation n = mine->navigation();
  if (up) n.m_SelectOnUp = back;
  if (down) n.m_SelectOnDown = back;
  if (left) n.m_SelectOnLeft = back;
  if (right) n.m_SelectOnRight = back;
  mine->SetNavigation(n);
}

}  // namespace fp::game
