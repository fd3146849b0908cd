#pragma once
// A path on the navigation mesh: its status and corners (the straight path, from
// the start on the mesh to the end, link ends included). Filled by
// NavMesh::CalculatePath; NavMeshAgent::SetPath follows it. A path keeps which
// mesh it was computed on: after that mesh is rebuilt an agent given the path
// plans again to the same end instead of following stale polygons.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace fp {

enum class NavMeshPathStatus : int {
  PathComplete = 0,  // reaches the end
  PathPartial = 1,   // ends at the reachable point nearest the end
  PathInvalid = 2,   // no path (start or end not on the mesh)
};

class NavMeshPath {
public:
  NavMeshPathStatus status() const { return status_; }
  const std::vector<Vector3>& corners() const { return corners_; }
  // Copies the corners into `out` (cleared first); returns their count.
  int GetCorners(std::vector<Vector3>& out) const;
  // Forgets corners and polygons; the status becomes PathInvalid.
  void ClearCorners();

private:
  friend class NavMesh;
  friend class NavMeshAgent;

  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
  std::vector<uint32_t> polys_;  // Detour polygon refs along the path
  uint64_t meshSerial_ = 0;
  Vector3 start_{0};         // on the mesh
  Vector3 end_{0};           // on the mesh: the target, or the nearest reachable point
  Vector3 requestedEnd_{0};  // as asked
};

}  // namespace fp
