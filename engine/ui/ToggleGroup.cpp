/*
 * Lists the enabled toggles that joined and keeps them exclusive by writing their value directly,
 * past the check in Toggle::Set. Loops that may run callbacks walk the copy made by toggles(), so
 * a toggle joining or leaving meanwhile does not disturb them.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace fp {

std::vector<ui::Toggle*> ToggleGroup::toggles() const {
  std::vector<ui::Toggle*> out;
  for (const Ref<ui::Toggle>& t : toggles_)
    if (ui::Toggle* p = t.get()) out.push_back(p);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<ui::Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<ui::Toggle*> out;
  for (ui::Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

// Joining twice keeps the first place, which matters because Start picks the front toggle.
void ToggleGroup::RegisterToggle(ui::Toggle* t) {
  for (const Ref<ui::Toggle>& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

// Also sweeps out references whose toggle is gone.
void ToggleGroup::UnregisterToggle(ui::Toggle* t) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [t](const Ref<ui::Toggle>& r) { return !r || r.get() == t; }),
                 toggles_.end());
}

// With A on and B just set, B already reads true here, so A goes off and reports false before B
// reports true.
void ToggleGroup::NotifyToggleOn(ui::Toggle* on, bool notify) {
  for (ui::Toggle* t : toggles())
    if (t != on && t->isOn()) {
      // Bypasses the last-one-on rule: `on` is on now.
      t->m_IsOn = false;
      t->ShowGraphic();
      if (notify) {
        ActionList calls = t->m_OnValueChanged;
        Action<bool> callbacks = t->valueChanged_;
        calls.Invoke();
        callbacks.Invoke(false);
      }
    }
}

void ToggleGroup::SetAllTogglesOff() {
  if (!m_AllowSwitchOff) return;
  for (ui::Toggle* t : toggles()) t->SetIsOn(false);
}

void ToggleGroup::Start() {
  if (!m_AllowSwitchOff && !AnyTogglesOn()) {
    std::vector<ui::Toggle*> all = toggles();
    if (!all.empty()) all.front()->SetIsOn(true);
  }
}

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff); }

}  // namespace fp
