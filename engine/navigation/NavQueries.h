#pragma once
// Internal to engine/navigation: the Detour queries that NavMesh and NavMeshAgent
// share (nearest polygon, path with Detour's partial flag, straight path).

#include "engine/navigation/BuiltNavMesh.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstdint>
#include <vector>

class dtQueryFilter;

namespace fp::nav {

inline constexpr int kMaxPathPolys = 512;
inline constexpr int kMaxStraight = 512;

// Area mask as include flags, with the context's costs (kMaxAreas entries).
void FillFilter(dtQueryFilter& filter, int areaMask, const float* costs);

// Half sizes of the box searched around a point to find the mesh under it: a tap
// on the floor by a wall lies inside the margin the agent keeps from walls.
Vector3 QueryExtents(const NavMeshBuildSettings& s);

struct Nearest {
  uint32_t ref = 0;
  Vector3 point{0};
  float distance = 0;
};
bool FindNearest(const BuiltNavMesh& m, const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                 Nearest& out);

struct PathResult {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<uint32_t> polys;
  Vector3 end{0};
};
// From a point on polygon `startRef` towards `target` (mapped onto this mesh).
PathResult FindPath(const BuiltNavMesh& m, uint32_t startRef, const Vector3& start, const Vector3& target,
                    const dtQueryFilter& filter);

// The straight path through `polys` from `start` to `end`.
void StraightPath(const BuiltNavMesh& m, const Vector3& start, const Vector3& end, const uint32_t* polys, int count,
                  std::vector<Vector3>& corners);

}  // namespace fp::nav
