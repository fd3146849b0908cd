/*
 * Passes selection reads and writes straight to the event system; without one, reads give null and
 * writes do nothing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace fp {

GameObject* BaseEventData::selectedObject() const { return system_ ? system_->currentSelectedGameObject() : nullptr; }

void BaseEventData::SetSelectedObject(GameObject* go) {
  if (system_) system_->SetSelectedGameObject(go, this);
}

}  // namespace fp
