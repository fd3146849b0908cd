#pragma once
// One hit of a raycaster: what the pointer is over, where, and how it sorts
// against other hits (higher `sortingPriority` first, then higher `depth`, then
// nearer `distance`).

#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fp {

class BaseRaycaster;
class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  float distance = 0;       // world units from the ray's origin
  int sortingPriority = 0;  // UI raycasters above world raycasters
  int depth = 0;            // draw order inside the raycaster's kind
  int index = 0;            // position in the sorted list
  Vector3 worldPosition{0};
  Vector3 worldNormal{0};
  Vector2 screenPosition{0};

  bool isValid() const;
  void Clear() { *this = RaycastResult{}; }
};

}  // namespace fp
