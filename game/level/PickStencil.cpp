/*
 * Advances one shared counter before returning it, so the stored value is the last one given and
 * repeats after 255 calls.
 */
#include "game/level/PickStencil.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void PickStencil::Reflect(fp::TypeBuilder<PickStencil>& t) { t.Field("_currentStencil", &PickStencil::_currentStencil); }

int PickStencil::GetNextStencil() {
  PickStencil* p = Instance();
  p->_currentStencil += 1;
  if (p->_currentStencil > 255) p->_currentStencil = 1;
  return p->_currentStencil;
}

}  // namespace fp::game
