/*
 * Turns each click into a SetPressed call with the opposite state.
 */
#include "game/level/Toggle.h"

namespace fp::game {

void Toggle::OnPointerClick(fp::PointerEventData&) { SetPressed(!_isPressed); }

}  // namespace fp::game
