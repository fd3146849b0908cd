/*
 * Adds up path length corner by corner; the path overload rejects invalid paths, then hands its
 * corners to the list overload.
 */
#include "game/level/NavMeshPathExtensions.h"

#include "engine/navigation/NavMeshPath.h"

namespace fp::game {

float NavMeshPathExtensions::GetPathTotalLength(const fp::NavMeshPath& path) {
  if (path.status() == fp::NavMeshPathStatus::PathInvalid) return 0.0f;
  return GetPathTotalLength(path.corners());
}

float NavMeshPathExtensions::GetPathTotalLength(const std::vector<fp::Vector3>& corners) {
  if (corners.size() < 2) return 0.0f;
  float total = 0.0f;
  // Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
  for (size_t i = 1; i < corners.size(); ++i) total += fp::math::Distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace fp::game
