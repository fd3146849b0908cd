/*
 * Connects authored layout sizes to the rebuilder: setters that change a value, enabling and
 * disabling all reach Changed, while Reflect registers the stored fields.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace fp {

// Without a RectTransform this passes null, which MarkLayoutForRebuild ignores.
void LayoutElement::Changed() { LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>()); }

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout)
      .Field("m_MinWidth", &LayoutElement::m_MinWidth)
      .Field("m_MinHeight", &LayoutElement::m_MinHeight)
      .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
      .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight)
      .Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth)
      .Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight)
      .Field("m_LayoutPriority", &LayoutElement::m_LayoutPriority);
}

}  // namespace fp
