#pragma once
// One item of an open drop-down list: its toggle, text and image, and the list's
// answers to the pointer and to cancel (hovering selects it; cancel closes the
// list). The drop-down adds it to each item it builds.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace fp {

class Dropdown;

class DropdownItem final : public Behaviour, public IPointerEnterHandler, public ICancelHandler {
  FP_OBJECT(DropdownItem, Behaviour)
public:
  ui::Toggle* toggle() const { return m_Toggle.get(); }
  Text* text() const { return m_Text.get(); }
  ui::Image* image() const { return m_Image.get(); }
  void SetToggle(ui::Toggle* t) { m_Toggle = t; }
  void SetText(Text* t) { m_Text = t; }
  void SetImage(ui::Image* i) { m_Image = i; }
  Dropdown* dropdown() const;
  void SetDropdown(Dropdown* d) { dropdown_ = d; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnCancel(BaseEventData& e) override;

  static void Reflect(TypeBuilder<DropdownItem>& t);

private:
  Ref<ui::Toggle> m_Toggle;
  Ref<Text> m_Text;
  Ref<ui::Image> m_Image;
  Ref<Dropdown> dropdown_;
};

}  // namespace fp
