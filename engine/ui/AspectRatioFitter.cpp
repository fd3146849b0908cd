/*
 * Resizes a RectTransform to keep its width divided by its height at a set ratio. The work is
 * split over two layout steps: modes that change the width, or fit both sides to the parent, act
 * in SetLayoutHorizontal, while WidthControlsHeight acts in SetLayoutVertical. The fitter is
 * tracked by LayoutRebuilder only while enabled, and a setter asks for a rebuild only when its
 * value really changes.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

namespace fp {

void AspectRatioFitter::OnEnable() { LayoutRebuilder::Track(this); }
void AspectRatioFitter::OnDisable() { LayoutRebuilder::Untrack(this); }

void AspectRatioFitter::SetAspectMode(AspectMode m) {
  if (m == m_AspectMode) return;
  m_AspectMode = m;
  LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void AspectRatioFitter::SetAspectRatio(float r) {
  // The negated test also turns away NaN, which r <= 0 would let through.
  if (!(r > 0) || r == m_AspectRatio) return;
  m_AspectRatio = r;
  LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void AspectRatioFitter::SetLayoutHorizontal() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !(m_AspectRatio > 0)) return;
  float ratio = m_AspectRatio;
  switch (m_AspectMode) {
    case AspectMode::None:
    case AspectMode::WidthControlsHeight: return;
    case AspectMode::HeightControlsWidth: rt->SetSizeWithCurrentAnchors(0, rt->rect().height * ratio); break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      Vector2 parent{rt->parentRect().width, rt->parentRect().height};
      rt->SetAnchors({0, 0}, {1, 1});
      rt->SetAnchoredPosition({0, 0});
      Vector2 size = parent;
      // Too wide for the parent's height (fit) or not wide enough (envelope):
      // the height follows the width; else the width follows the height.
      bool widthLeads = (parent.y * ratio < parent.x) != (m_AspectMode == AspectMode::FitInParent);
      // For a 200 x 100 parent and ratio 1, fit lets the height lead and gives 100 x 100; envelope
      // lets the width lead and gives 200 x 200.
      if (widthLeads) size.y = parent.x / ratio;
      else size.x = parent.y * ratio;
      // The anchors span the parent, so the delta is the difference from the parent's size, here
      // -100, 0 for the fit.
      rt->SetSizeDelta(size - parent);
      break;
    }
  }
  rt->Layout(rt->parentRect());
}

void AspectRatioFitter::SetLayoutVertical() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !(m_AspectRatio > 0) || m_AspectMode != AspectMode::WidthControlsHeight) return;
  rt->SetSizeWithCurrentAnchors(1, rt->rect().width / m_AspectRatio);
  rt->Layout(rt->parentRect());
}

void AspectRatioFitter::Reflect(TypeBuilder<AspectRatioFitter>& t) {
  t.Field("m_AspectMode", &AspectRatioFitter::m_AspectMode).Field("m_AspectRatio", &AspectRatioFitter::m_AspectRatio);
}

}  // namespace fp
