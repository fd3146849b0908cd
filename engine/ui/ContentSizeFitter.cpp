/*
 * Resizes a rect to its content's minimum or preferred size, one axis per call. It is tracked by
 * the layout rebuilder while enabled, and a changed fit mode marks the rect for another layout.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

namespace fp {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Track(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Untrack(this); }

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  // Setting the same mode again costs no rebuild.
  if (m == m_HorizontalFit) return;
  m_HorizontalFit = m;
  LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (m == m_VerticalFit) return;
  m_VerticalFit = m;
  LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
  RectTransform* rt = GetComponent<RectTransform>();
  // An unconstrained axis keeps its size.
  if (mode == FitMode::Unconstrained || !rt) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
  // Recomputes the rect at once, so whatever is laid out next, such as the other axis, reads the
  // new size.
  rt->Layout(rt->parentRect());
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit).Field("m_VerticalFit", &ContentSizeFitter::m_VerticalFit);
}

}  // namespace fp
