/*
 * Reports to the current RenderWorld when a sorting group is enabled or disabled, and registers
 * the group's layer and order as named fields.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderWorld.h"

namespace fp {

void SortingGroup::OnEnable() { RenderWorld::Current().SortingGroupEnabled(true); }
void SortingGroup::OnDisable() { RenderWorld::Current().SortingGroupEnabled(false); }

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) {
  t.Field("m_SortingLayer", &SortingGroup::m_SortingLayer).Field("m_SortingOrder", &SortingGroup::m_SortingOrder);
}

}  // namespace fp
