/*
 * Enters the component types of the menu navigation into the type registry in one call. The nested
 * MyDropdown::Blocker is a component type of its own, so it gets its own line beside MyDropdown.
 */
#include "game/uinav/UiNavTypes.h"

#include "engine/assets/Reflect.h"
#include "game/uinav/AutoRebuildLayout.h"
#include "game/uinav/EventSystemTrackHistory.h"
#include "game/uinav/MyDropdown.h"
#include "game/uinav/PanelExplicitNavigation.h"
#include "game/uinav/ScrollRectMoveToSelectedObject.h"
#include "game/uinav/SelectableExplicitNavigateBack.h"

namespace fp::game {

void RegisterUiNavTypes() {
  auto& r = TypeRegistry::Get();
  r.Register<PanelExplicitNavigation>();
  r.Register<SelectableExplicitNavigateBack>();
  r.Register<EventSystemTrackHistory>();
  r.Register<ScrollRectMoveToSelectedObject>();
  r.Register<MyDropdown>();
  r.Register<MyDropdown::Blocker>();
  r.Register<AutoRebuildLayout>();
}

}  // namespace fp::game
