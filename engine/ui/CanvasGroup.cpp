/*
 * Decides whether an object may be used by walking from it to the top of its hierarchy; a null
 * object is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

namespace fp {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      // Tested before `m_IgnoreParentGroups`, so a group that ignores its parents can still forbid
      // interaction itself.
      if (!g->m_Interactable) return false;
      if (g->m_IgnoreParentGroups) return true;
    }
  }
  return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("m_Alpha", &CanvasGroup::m_Alpha)
      .Field("m_Interactable", &CanvasGroup::m_Interactable)
      .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
      .Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

}  // namespace fp
