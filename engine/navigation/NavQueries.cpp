#include "engine/navigation/NavQueries.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace fp::nav {

void FillFilter(dtQueryFilter& filter, int areaMask, const float* costs) {
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  for (int i = 0; i < kMaxAreas; ++i) filter.setAreaCost(i, costs[i]);
}

Vector3 QueryExtents(const NavMeshBuildSettings& s) {
  float horizontal = s.agentRadius * 2.0f + s.cellSize() * 2.0f;
  return {horizontal, s.agentHeight, horizontal};
}

bool FindNearest(const BuiltNavMesh& m, const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                 Nearest& out) {
  if (m.empty()) return false;
  // Detour visits every tile cell the query box covers, whether a tile is there
  // or not, so a box of a million metres (an agent with a hostile radius) means
  // ~10^10 visits. Nothing lies outside the mesh's own box: the query box is cut
  // to reach no further than that box's far side, still centred on `p`.
  Vector3 ext = halfExtents;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  if (m.poly) {
    for (int i = 0; i < 3; ++i) {
      const float lo = m.poly->bmin[i], hi = m.poly->bmax[i];
      if (!(ext[i] >= 0) || p[i] + ext[i] < lo || p[i] - ext[i] > hi) return false;
      ext[i] = std::min(ext[i], std::max(p[i] - lo, hi - p[i]));
    }
  }
  dtPolyRef ref = 0;
  Vector3 pt(0);
  if (dtStatusFailed(m.query->findNearestPoly(&p.x, &ext.x, &filter, &ref, &pt.x)) || !ref) return false;
  out.ref = ref;
  out.point = pt;
  out.distance = glm::length(pt - p);
  return true;
}

PathResult FindPath(const BuiltNavMesh& m, uint32_t startRef, const Vector3& start, const Vector3& target,
                    const dtQueryFilter& filter) {
  PathResult r;
  Nearest end;
  if (!startRef || !FindNearest(m, target, QueryExtents(m.settings), filter, end)) return r;
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  dtStatus st = m.query->findPath(startRef, end.ref, &start.x, &end.point.x, &filter, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return r;
  r.polys.assign(polys, polys + n);
  // Detour succeeds with a partial path when the end cannot be reached (another
  // island, a link switched off or outside the mask): it sets the partial flag.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != end.ref;
  if (partial) {
    r.status = NavMeshPathStatus::PathPartial;
    r.end = end.point;
    m.query->closestPointOnPoly(polys[n - 1], &end.point.x, &r.end.x, nullptr);
  } else {
    r.status = NavMeshPathStatus::PathComplete;
    r.end = end.point;
  }
  return r;
}

void StraightPath(const BuiltNavMesh& m, const Vector3& start, const Vector3& end, const uint32_t* polys, int count,
                  std::vector<Vector3>& corners) {
  corners.clear();
  if (m.empty() || count <= 0) return;
  float pts[kMaxStraight * 3];
  int n = 0;
  m.query->findStraightPath(&start.x, &end.x, polys, count, pts, nullptr, nullptr, &n, kMaxStraight);
  corners.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
}

}  // namespace fp::nav
