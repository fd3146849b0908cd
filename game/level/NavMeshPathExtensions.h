#pragma once
// Measures on navigation paths.

#include "engine/core/Math.h"

#include <vector>

namespace fp {
class NavMeshPath;
}

namespace fp::game {

struct NavMeshPathExtensions {
  NavMeshPathExtensions() = delete;

  // Sum of the straight distances between consecutive corners, world units; 0
  // for an invalid path or one with fewer than two corners.
  static float GetPathTotalLength(const fp::NavMeshPath& path);
  // The same over a corner list.
  static float GetPathTotalLength(const std::vector<fp::Vector3>& corners);
};

}  // namespace fp::game
