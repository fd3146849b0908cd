#pragma once
// An on/off selectable: a click or submit flips `isOn` (when interactable), shows
// or hides `graphic` (the check mark) and reports the new value to `onValueChanged`
// (authored calls) and `valueChanged` (run-time callbacks). In a toggle group at
// most one toggle is on; the group may refuse to switch its last one off.

#include "engine/assets/ActionList.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace fp {
class ToggleGroup;
}

namespace fp::ui {

class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  FP_OBJECT_NAMED(Toggle, Selectable, "UIToggle")
public:
  bool isOn() const { return m_IsOn; }
  // Notifies (and lets the group react) when the value changes.
  void SetIsOn(bool on);
  // Sets the value quietly: no callbacks (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const;
  // Leaves the old group and joins `g` (null: none).
  void SetGroup(ToggleGroup* g);
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);

  ActionList& onValueChanged() { return m_OnValueChanged; }
  Action<bool>& valueChanged() { return valueChanged_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  // Flips the value as a tap would (when interactable).
  void Flip();

  static void Reflect(TypeBuilder<Toggle>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class fp::ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool m_IsOn = true;
  Ref<Graphic> m_Graphic;
  Ref<ToggleGroup> m_Group;
  ActionList m_OnValueChanged;
  Action<bool> valueChanged_;
  Ref<ToggleGroup> registeredIn_;
};

}  // namespace fp::ui
