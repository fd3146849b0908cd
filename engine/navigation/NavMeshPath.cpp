/*
 * Copies corners out for callers and resets a path, leaving start_, end_ and requestedEnd_ as they
 * were.
 */
#include "engine/navigation/NavMeshPath.h"

namespace fp {

int NavMeshPath::GetCorners(std::vector<Vector3>& out) const {
  out = corners_;
  return static_cast<int>(out.size());
}

void NavMeshPath::ClearCorners() {
  corners_.clear();
  polys_.clear();
  status_ = NavMeshPathStatus::PathInvalid;
  meshSerial_ = 0;
}

}  // namespace fp
