#pragma once
// Marks a flat sprite (a sorting group, else a renderer on the same object) for
// SpritesBruteSorting, which re-orders the marked sprites every frame by their
// distance to the camera. A tag on an object with neither removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
class Renderer;
class SortingGroup;
}  // namespace fp

namespace fp::game {

class SpritesBruteSortingTag : public fp::Behaviour {
  FP_OBJECT(SpritesBruteSortingTag, fp::Behaviour)
public:
  // Read from and written to the sorting group when there is one, else the renderer.
  int sortingOrder() const;
  void SetSortingOrder(int order);

  fp::Ref<fp::SortingGroup> sortingGroup;
  fp::Ref<fp::Renderer> renderer;
  float distance = 0;  // the sort key of the last frame

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  bool removing_ = false;  // neither group nor renderer: waiting to be destroyed
};

}  // namespace fp::game
