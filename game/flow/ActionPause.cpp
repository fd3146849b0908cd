/*
 * Opens the pause menu only when no page listed by PageBehaviour is active in the hierarchy; a
 * single active page makes the call do nothing.
 */
#include "game/flow/ActionPause.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "game/flow/PageBehaviour.h"
#include "game/flow/PauseMenu.h"

namespace fp::game {

void ActionPause::Reflect(fp::TypeBuilder<ActionPause>& t) { t.Operation("Pause", &ActionPause::Pause); }

void ActionPause::Pause() {
  for (PageBehaviour* page : PageBehaviour::GetPages())
    if (page->gameObject()->activeInHierarchy()) return;
  PauseMenu::Open();
}

}  // namespace fp::game
