#pragma once
// A snapshot of where a transform is: world position and rotation, local scale and
// parent, to put an object back after moving it around (a carried entry, a
// re-parented widget).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace fp::game {

struct StoreTransform {
  fp::Vector3 position{0};
  fp::Quaternion rotation{1, 0, 0, 0};
  fp::Vector3 localScale{1};
  fp::Ref<fp::Transform> parent;

  StoreTransform() = default;
  // Reads `t` now (null leaves the defaults).
  explicit StoreTransform(const fp::Transform* t);
  // Re-attaches `t` to the stored parent (a root when it is gone) and restores the
  // world pose and local scale.
  void ApplyTo(fp::Transform* t) const;

  static void Reflect(fp::StructBuilder<StoreTransform>& s);
};

}  // namespace fp::game
