#pragma once
// Makes the renderers on its object and below sort as one unit among the other
// transparent draws (by the group's layer and order and its distance); inside the
// group they sort by their own layer and order. The nearest group above a
// renderer is the one that counts.

#include "engine/core/Behaviour.h"

namespace fp {

class SortingGroup : public Behaviour {
  FP_OBJECT(SortingGroup, Behaviour)
public:
  int sortingLayerID() const { return m_SortingLayer; }
  void SetSortingLayerID(int id) { m_SortingLayer = id; }
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  static void Reflect(TypeBuilder<SortingGroup>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  int m_SortingLayer = 0;
  int m_SortingOrder = 0;
};

}  // namespace fp
