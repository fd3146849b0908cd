#pragma once
// A lever: each tap on its collider (on this object) flips it between normal and
// pressed, driving its doors and elevators (GenericToggle).

#include "engine/ui/EventHandlers.h"
#include "game/level/GenericToggle.h"

namespace fp::game {

class Toggle : public GenericToggle, public fp::IPointerClickHandler {
  FP_OBJECT(Toggle, GenericToggle)
public:
  void OnPointerClick(fp::PointerEventData& eventData) override;
};

}  // namespace fp::game

// Content: the lever object carries its collider (on any layer but 2, so the
// controller's tap ray finds it), an Animator and
//   {"type": "Toggle", "fields": {"_isPressed": false, "doors": [{"ref": 40}],
//     "elevators": [{"ref": 50}], "m_Animator": {"ref": 3}, "m_Pressed": "Pressed",
//     "m_PressedSound": [{"asset": "..."}], "m_UnpressedSound": [{"asset": "..."}]}}
