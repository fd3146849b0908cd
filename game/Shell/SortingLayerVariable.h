#pragma once
// A shared sorting slot: a sorting-layer id (one of the project's SortingLayers)
// and an order within it, applied to renderers (created by designers under
// "Variables/Sorting Layer").

#include "engine/assets/Asset.h"
#include "game/Shell/ISortingTarget.h"
#include "game/Shell/SortingLayerAttribute.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fp::game {

class SortingLayerVariable : public fp::Asset {
  FP_OBJECT(SortingLayerVariable, fp::Asset)
public:
  // An id of SortingLayers::Project(), not a position in it.
  int32_t sortingLayer = 0;
  static constexpr SortingLayerAttribute sortingLayerPicker{};  // the editor's picker for sortingLayer
  int32_t sortingOrder = 0;

  void Apply(ISortingTarget& renderer) const;
  // Null entries are skipped.
  void Apply(const std::vector<ISortingTarget*>& rendererers) const;

  // The layer's name in the project's list; empty when unknown.
  std::string sortingLayerName() const;

  static void Reflect(fp::TypeBuilder<SortingLayerVariable>& t);
};

}  // namespace fp::game
