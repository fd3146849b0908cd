#pragma once
// One piece of geometry for a navigation build: a geometry component with the world
// matrix it had when gathered, and the area its walkable triangles get. Code that
// has no component (tools, benchmarks) gives the triangles directly instead.
// Geometry is read on the main thread when the build starts; the worker of an
// asynchronous build only sees a copy.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/navigation/INavGeometrySource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fp {

struct NavMeshBuildSource {
  Ref<INavGeometrySource> geometry;  // read when the build starts; a dead one is skipped
  Matrix4x4 transform{1.0f};         // local to world
  int area = 0;                      // area index of walkable triangles (1: obstacle)
  // Used when `geometry` is not set: triangles in the space `transform` maps from.
  std::shared_ptr<const std::vector<Vector3>> vertices;
  std::shared_ptr<const std::vector<uint32_t>> indices;

  static NavMeshBuildSource FromTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices,
                                          const Matrix4x4& transform = Matrix4x4(1.0f), int area = 0) {
    NavMeshBuildSource s;
    s.transform = transform;
    s.area = area;
    s.vertices = std::make_shared<const std::vector<Vector3>>(std::move(vertices));
    s.indices = std::make_shared<const std::vector<uint32_t>>(std::move(indices));
    return s;
  }
};

}  // namespace fp
