#pragma once
// Makes its toggles exclusive: switching one on switches the others off. With
// `allowSwitchOff` false a click on the toggle that is on keeps it on, and when
// the group starts with none on, the first one is switched on.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp {

namespace ui {
class Toggle;
}

class ToggleGroup final : public Behaviour {
  FP_OBJECT(ToggleGroup, Behaviour)
public:
  bool allowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }
  // Registered toggles (enabled, with this group), in the order they joined.
  std::vector<ui::Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  // The toggles that are on.
  std::vector<ui::Toggle*> ActiveToggles() const;
  // Switches every toggle off (notifying), unless switching off is not allowed.
  void SetAllTogglesOff();

  // Toggles join while enabled.
  void RegisterToggle(ui::Toggle* t);
  void UnregisterToggle(ui::Toggle* t);
  // Called by a toggle that went on: the others go off.
  void NotifyToggleOn(ui::Toggle* t, bool notify = true);

  static void Reflect(TypeBuilder<ToggleGroup>& t);

protected:
  void Start() override;

private:
  bool m_AllowSwitchOff = false;
  std::vector<Ref<ui::Toggle>> toggles_;
};

}  // namespace fp
