#pragma once
// Result of NavMesh::SamplePosition: the nearest point of the mesh.

#include "engine/core/Math.h"

namespace fp {

struct NavMeshHit {
  Vector3 position{0};
  float distance = 0;  // from the sampled point
  int mask = 0;        // area bit of the polygon found (1 << area)
  bool hit = false;
};

}  // namespace fp
