#pragma once
// Implemented by components that own triangle geometry (a mesh filter, a generated
// floor) so a MeshCollider on the same object can take its triangles without the
// physics module knowing about meshes. Lives in engine/physics, not engine/core:
// only colliders consume it, and a module that implements it already depends on
// physics by choosing to offer collision geometry.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace fp {

class ITriangleSource {
public:
  virtual ~ITriangleSource() = default;
  // Vertices in the object's local space; three indices per triangle, clockwise
  // when seen from the triangle's front (the left-handed world's convention). Only
  // fronts are hit by rays and casts. `vertices` and `indices` arrive empty.
  virtual void GetTriangles(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) const = 0;
};

}  // namespace fp
