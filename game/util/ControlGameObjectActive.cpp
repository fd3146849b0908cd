/*
 * Applies a list of target and state pairs when the component is disabled. The list and the
 * members of its entries are registered as fields, so the pairs can be authored.
 */
#include "game/util/ControlGameObjectActive.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void ControlGameObjectActive::Control::Reflect(fp::StructBuilder<Control>& s) {
  s.Field("target", &Control::target).Field("active", &Control::active);
}

void ControlGameObjectActive::Reflect(fp::TypeBuilder<ControlGameObjectActive>& t) {
  t.Field("m_EnableOnDisable", &ControlGameObjectActive::m_EnableOnDisable);
}

void ControlGameObjectActive::OnDisable() {
  // A copy: a target's own callbacks may edit the list.
  const std::vector<Control> controls = m_EnableOnDisable;
  // Entries are applied in list order, so a target listed twice gets the later state last; a
  // reference that yields no object is skipped.
  for (const Control& c : controls)
    if (fp::GameObject* go = c.target.get()) go->SetActive(c.active);
}

}  // namespace fp::game
