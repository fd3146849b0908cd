#include "game/flow/ActionPause.h"

#include "engine/assets/Reflect.h"
#include "game/flow/PauseMenu.h"

namespace fp::game {

void ActionPause::Reflect(fp::TypeBuilder<ActionPause>& t) { t.Operation("Pause", &ActionPause::Pause); }

void ActionPause::Pause() { PauseMenu::Open(); }

}  // namespace fp::game
