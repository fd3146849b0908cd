/*
 * Answers min, preferred and flexible size queries by scanning the components on one object at
 * each call and merging what its layout elements report, with a null rect giving 0.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace fp {

namespace {

template <class Get>
float Combine(const RectTransform* rt, Get get) {
  if (!rt) return 0;
  float best = 0;
  int bestPriority = -1 << 30;
  bool any = false;
  for (Component* c : rt->gameObject()->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (!e || (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled())) continue;
    float v = get(*e);
    // Skipped before priorities are compared, so a high-priority element without an opinion does
    // not hide a lower one.
    if (v < 0) continue;
    int p = e->layoutPriority();
    // Priority 1 says 50, then priority 2 says 30: the result drops to 30. A second priority 2
    // saying 40 raises it to 40.
    if (!any || p > bestPriority) best = v, bestPriority = p, any = true;
    else if (p == bestPriority) best = std::max(best, v);
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
  return Combine(rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  float pref = Combine(rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); });
  // Min and preferred are merged separately and may come from different elements: min 80 with
  // preferred 50 gives 80.
  return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
  return Combine(rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); });
}

}  // namespace fp
