#include "game/input/FocusMark.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/input/InputContext.h"

namespace fp::game {

void FocusMark::Reflect(fp::TypeBuilder<FocusMark>& t) { t.Field("m_Mark", &FocusMark::m_Mark); }

bool FocusMark::ShouldShow() const {
  // No context yet: nothing has said the player is not on touch.
  const InputContext* context = InputContext::controls();
  if (!context || context->input == InputContext::InputType::Touch) return false;
  fp::EventSystem* events = fp::EventSystem::current();
  return events && events->currentSelectedGameObject() == gameObject();
}

// A control coming back (a page shown again) shows its mark from its first frame
// when it still holds the focus, not one frame late.
void FocusMark::OnEnable() { Apply(ShouldShow()); }

void FocusMark::LateUpdate() { Apply(ShouldShow()); }

void FocusMark::Apply(bool show) {
  fp::GameObject* mark = m_Mark.get();
  if (mark && mark->activeSelf() != show) mark->SetActive(show);
}

}  // namespace fp::game
