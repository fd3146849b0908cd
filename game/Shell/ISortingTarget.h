#pragma once
// Something drawn in a sorting slot (sprite and mesh renderers): the seam through
// which a SortingLayerVariable applies its slot. The renderer module's
// components implement it.

namespace fp::game {

class ISortingTarget {
public:
  virtual ~ISortingTarget() = default;
  // A layer id from the project's SortingLayers list.
  virtual void SetSortingLayerID(int id) = 0;
  // Order within the layer; higher draws later.
  virtual void SetSortingOrder(int order) = 0;
};

}  // namespace fp::game
