#pragma once
// The walkable polygons of every registered mesh as triangles (debug drawing,
// tools, tests). Links are not included.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace fp {

struct NavMeshTriangulation {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<int> areas;         // area index per triangle
};

}  // namespace fp
