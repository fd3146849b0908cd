#pragma once
// Re-orders the tagged flat sprites every frame so that nearer ones draw over
// farther ones: the nearest gets sorting order 0, the next -1, and so on. Made
// on the first tag's enable; lives until the context ends.

#include "engine/core/Ref.h"
#include "game/Shell/RuntimeSingletonBehaviour.h"

#include <vector>

namespace fp {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class SpritesBruteSortingTag;

class SpritesBruteSorting : public RuntimeSingletonBehaviour<SpritesBruteSorting> {
  FP_OBJECT(SpritesBruteSorting, RuntimeSingletonBehaviour<SpritesBruteSorting>)
public:
  static void Reflect(fp::TypeBuilder<SpritesBruteSorting>& t);

  // The sorter if one exists now; never makes one.
  static SpritesBruteSorting* Existing() { return existing_.get(); }

  std::vector<fp::Ref<SpritesBruteSortingTag>> Tags;
  fp::Ref<fp::Camera> camera;  // found on first need

protected:
  void Awake() override;
  void Update() override;

private:
  static void ResetStatics();
  static inline fp::Ref<SpritesBruteSorting> existing_;
};

}  // namespace fp::game
