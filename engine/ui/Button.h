#pragma once
// A selectable that runs `onClick` when clicked (left button or a tap) or submitted
// while interactable. `onClick` is the authored call list; `clicked` takes run-time
// callbacks.

#include "engine/assets/ActionList.h"
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace fp {

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  FP_OBJECT(Button, Selectable)
public:
  ActionList& onClick() { return m_OnClick; }
  Action<>& clicked() { return clicked_; }
  // Runs the click as a tap would (when interactable).
  void Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

  static void Reflect(TypeBuilder<Button>& t);

private:
  ActionList m_OnClick;
  Action<> clicked_;
};

}  // namespace fp
