#pragma once
// A panel's control for keyboard and controller players. Every enabled panel is
// on `stack` in the order it was enabled; the last one is the top panel, and
// GetCurrent() names its control: the input module focuses it when a move comes
// with nothing focused. With `startSelected` the control is focused one frame
// after the panel is enabled (its layout and its siblings have settled by then).
// Disabling the panel takes it off the stack, removes the component with
// `destroyOnDisable`, and with `m_DeselectOnDisable` clears the focus when it is
// on the panel's own object. When the top panel goes and the one below starts
// selected, that one takes the focus back a frame later unless an active control
// holds it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace fp {
class EventSystem;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class HighlightOnInput : public fp::Behaviour {
  FP_OBJECT(HighlightOnInput, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<HighlightOnInput>& t);

  // Every enabled instance, in enabling order (the context's; emptied when it ends).
  static const std::vector<fp::Ref<HighlightOnInput>>& stack();
  // The object of the top panel, or null when no panel is enabled or the top
  // one is being destroyed.
  static fp::GameObject* GetCurrent();

  fp::GameObject* highlight() const { return m_Highlight.get(); }
  // When the focus is on the old control it moves to the new one.
  void SetHighlight(fp::GameObject* go);
  bool startSelected() const { return m_StartSelected; }
  // Turning it on while the panel is active schedules the focus as on enabling.
  void SetStartSelected(bool on);
  bool destroyOnDisable() const { return m_DestroyOnDisable; }
  void SetDestroyOnDisable(bool on) { m_DestroyOnDisable = on; }

  // Focuses `target` one frame from now, unless another control has taken the
  // focus meanwhile.
  fp::Routine ScheduleToHighlight(fp::Ref<fp::GameObject> target);
  // One frame from now, focuses this panel's control unless something active
  // holds the focus (run when the panel above this one goes).
  fp::Routine TakeBackFocus();
  // Focuses `target` now, when there is one.
  void SelectObject(fp::GameObject* target);
  // The defaults of a new component: its own object is the control.
  void Reset();

  fp::Ref<fp::GameObject> m_Highlight;
  bool m_StartSelected = false;
  bool m_DestroyOnDisable = false;
  bool m_DeselectOnDisable = true;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  fp::EventSystem* eventSystem_ = nullptr;  // the one current when enabled
};

}  // namespace fp::game
