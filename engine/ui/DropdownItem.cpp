/*
 * Links one list row back to its dropdown: hovering moves the selection to the row, and cancel
 * closes the list.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"

namespace fp {

Dropdown* DropdownItem::dropdown() const { return dropdown_.get(); }

void DropdownItem::OnPointerEnter(PointerEventData& e) {
  // Skipped during a selection change, which would refuse the request with an error.
  if (EventSystem* es = e.eventSystem(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void DropdownItem::OnCancel(BaseEventData&) {
  if (Dropdown* d = dropdown_.get()) d->Hide();
}

// dropdown_ is left out; Dropdown::Show sets it on each copy.
void DropdownItem::Reflect(TypeBuilder<DropdownItem>& t) {
  t.Field("m_Toggle", &DropdownItem::m_Toggle).Field("m_Text", &DropdownItem::m_Text).Field("m_Image", &DropdownItem::m_Image);
}

}  // namespace fp
