#pragma once
// Sends the focus back where it came from: when its control gets the focus, the
// flagged directions of the control's navigation are pointed at the control that
// had the focus before (EventSystemTrackHistory), so "down then up" returns to
// the same control even when another one is nearer above. The navigation mode is
// left as it is (explicit targets only count in explicit mode).
//
// The change waits for the end of the frame: the history takes in the new focus
// in LateUpdate, after the UI events step that moved it.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class SelectableExplicitNavigateBack : public fp::Behaviour, public fp::ISelectHandler {
  FP_OBJECT(SelectableExplicitNavigateBack, fp::Behaviour)
public:
  bool up = false, down = false, left = false, right = false;

  void OnSelect(fp::BaseEventData& e) override;

  static void Reflect(fp::TypeBuilder<SelectableExplicitNavigateBack>& t);

protected:
  void Awake() override;

private:
  fp::Routine PointBackAtEndOfFrame();
};

}  // namespace fp::game
