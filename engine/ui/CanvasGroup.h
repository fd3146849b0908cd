#pragma once
// Opacity and interaction for a whole subtree. Alphas multiply down the hierarchy;
// `interactable` false makes every selectable below non-interactable; `blocksRaycasts`
// false lets the pointer pass through every graphic below. `ignoreParentGroups`
// starts a fresh chain here.

#include "engine/core/Behaviour.h"

namespace fp {

class CanvasGroup final : public Behaviour {
  FP_OBJECT(CanvasGroup, Behaviour)
public:
  float alpha() const { return m_Alpha; }
  void SetAlpha(float a) { m_Alpha = a; }
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool v) { m_Interactable = v; }
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool v) { m_BlocksRaycasts = v; }
  bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
  void SetIgnoreParentGroups(bool v) { m_IgnoreParentGroups = v; }

  // The groups' verdict for an object: whether its selectables may be used.
  static bool AllowsInteraction(const GameObject* go);

  static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

}  // namespace fp
