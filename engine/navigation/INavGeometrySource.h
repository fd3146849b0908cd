#pragma once
// Geometry a navigation build reads: implemented by mesh-like components (NavBox
// and NavQuad here, the renderer's mesh filter later). Header only, so a module can
// implement it without linking the navigation library.
//
// Triangles are in the component's local space; the build applies the object's
// localToWorldMatrix. A triangle's front is the side its normal (b - a) x (c - a)
// points to (clockwise seen from the front, the left-handed world's convention), and
// only triangles whose front faces up (+Y, within the agent's maximum slope) are
// walkable; the others are obstacles. Called on the main thread, when a build starts.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace fp {

class INavGeometrySource {
public:
  virtual ~INavGeometrySource() = default;
  // Fills `vertices` and `indices` (three per triangle, indexing `vertices`); the
  // caller passes both empty.
  virtual void GetTriangles(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) const = 0;
};

}  // namespace fp
