/*
 * A change through the setters runs through Set: it checks the group's rule, stores the value,
 * updates the graphic, has the group switch the others off and last runs this toggle's callbacks.
 * Clicks and submits get there through Flip. m_Group is the chosen group, while registeredIn_ is
 * the one that currently lists this toggle, so leaving goes to the group that was really joined.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace fp::ui {

ToggleGroup* Toggle::group() const { return m_Group.get(); }
Graphic* Toggle::graphic() const { return m_Graphic.get(); }

void Toggle::SetGraphic(Graphic* g) {
  m_Graphic = g;
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = m_Group.get()) {
    g->RegisterToggle(this);
    registeredIn_ = g;
    // Two on in one group: the later one gives way.
    if (m_IsOn) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = registeredIn_.get()) g->UnregisterToggle(this);
  registeredIn_ = nullptr;
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = registeredIn_.get()) g->UnregisterToggle(this);
  registeredIn_ = nullptr;
  Selectable::OnDestroy();
}

// While disabled this only stores the group, and OnEnable registers later. Unlike OnEnable,
// joining here while on makes the toggles it switches off run their callbacks.
void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registeredIn_.get()) old->UnregisterToggle(this);
  registeredIn_ = nullptr;
  m_Group = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    registeredIn_ = g;
    if (m_IsOn) g->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == m_IsOn) return;
  // Null while disabled, so a disabled toggle changes freely and leaves the others alone.
  ToggleGroup* g = registeredIn_.get();
  // The group's last toggle stays on unless the group allows none.
  if (!on && g && !g->allowSwitchOff() && isActiveAndEnabled()) {
    bool anotherOn = false;
    for (Toggle* t : g->toggles())
      if (t != this && t->m_IsOn) anotherOn = true;
    if (!anotherOn) return;
  }
  m_IsOn = on;
  ShowGraphic();
  if (on && g) g->NotifyToggleOn(this, notify);
  if (!notify) return;
  // Copied first, so a callback that edits these lists or flips the toggle again does not alter
  // this round: both still report `on`.
  ActionList calls = m_OnValueChanged;
  Action<bool> callbacks = valueChanged_;
  calls.Invoke();
  callbacks.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = m_Graphic.get()) g->CrossFadeColor({1, 1, 1, m_IsOn ? 1.0f : 0.0f}, 0, true);
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  // registeredIn_ and valueChanged_ are run-time state and are left out.
  t.Field("m_IsOn", &Toggle::m_IsOn)
      .Field("m_Graphic", &Toggle::m_Graphic)
      .Field("m_Group", &Toggle::m_Group)
      .Field("m_OnValueChanged", &Toggle::m_OnValueChanged)
      .Operation("Flip", &Toggle::Flip);
}

}  // namespace fp::ui
