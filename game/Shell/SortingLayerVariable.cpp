/*
 * Hands a stored layer id and order to sorting targets, one at a time or as a list, and resolves
 * the id to a name through the project's list. The id is passed on as stored, without checking
 * that the list has it.
 */
#include "game/Shell/SortingLayerVariable.h"

#include "engine/assets/Reflect.h"
#include "game/Shell/SortingLayers.h"

namespace fp::game {

void SortingLayerVariable::Apply(ISortingTarget& renderer) const {
  renderer.SetSortingLayerID(sortingLayer);
  renderer.SetSortingOrder(sortingOrder);
}

void SortingLayerVariable::Apply(const std::vector<ISortingTarget*>& rendererers) const {
  for (ISortingTarget* r : rendererers)
    if (r) Apply(*r);
}

std::string SortingLayerVariable::sortingLayerName() const {
  // Project() gives null when the resource is missing; that reads as an empty name, the same as an
  // unknown id.
  const SortingLayers* project = SortingLayers::Project();
  return project ? project->NameOf(sortingLayer) : std::string();
}

void SortingLayerVariable::Reflect(fp::TypeBuilder<SortingLayerVariable>& t) {
  t.Field("sortingLayer", &SortingLayerVariable::sortingLayer).Field("sortingOrder", &SortingLayerVariable::sortingOrder);
}

}  // namespace fp::game
